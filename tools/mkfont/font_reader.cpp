// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/font_reader.h"

#include "mkfont/bdf_font.h"
#include "mkfont/hex_font.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

namespace tessavue::mkfont {
namespace {

bool beginsWith(std::istream& in, std::string_view prefix) {
    std::string head(prefix.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    const bool match = in.gcount() == static_cast<std::streamsize>(prefix.size()) && head == prefix;
    in.clear();
    in.seekg(0);
    return match;
}

} // namespace

SourceFont readFontFile(const std::filesystem::path& path, Gb2312& gb2312) {
    const std::string name = path.string();
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw FontError(name + ": is a folder, not a font");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FontError(name + ": cannot open: " + std::strerror(errno));
    }
    if (beginsWith(in, "\x1f\x8b")) {
        throw FontError(name + ": is compressed; unpack it first (zcat " + name + " > font)");
    }
    if (beginsWith(in, "\x01"
                       "fcp")) {
        throw FontError(name + ": is a PCF font; turn it into BDF first (pcf2bdf -o font.bdf " +
                        name + ")");
    }
    if (beginsWith(in, "STARTFONT")) {
        return readBdfFont(in, name, gb2312);
    }
    return readHexFont(in, name);
}

} // namespace tessavue::mkfont
