// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/font_reader.h"

#include "files/file_error.h"
#include "mkfont/freetype_font.h"
#include "mkfont/hex_font.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>
#include <sys/stat.h>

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

SourceFont readFontFile(const std::filesystem::path& path, const FontReading& how) {
    const std::string name = path.string();
    // Only a regular file, and one of a font's size: a FIFO would be waited
    // on for ever, a device such as /dev/zero read without end.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            throw FontError(name + ": is a folder, not a font");
        }
        if (const int kind = files::notRegularErrorOf(info.st_mode); kind != 0) {
            throw FontError(name + ": " + files::describeError(kind));
        }
        if (info.st_size > LargestFontFile) {
            throw FontError(name + ": " + std::to_string(info.st_size) + " bytes, more than the " +
                            std::to_string(LargestFontFile) + " a font may take");
        }
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FontError(name + ": cannot open: " + std::strerror(errno));
    }
    // BDF, PCF (also gzip-compressed), TrueType and OpenType go to FreeType;
    // everything else is read as Unifont's own .hex form.
    for (const std::string_view signature :
         {std::string_view("STARTFONT"),
          std::string_view("\x01"
                           "fcp"),
          std::string_view("\x1f\x8b"), std::string_view("\0\x01\0\0", 4), std::string_view("true"),
          std::string_view("OTTO"), std::string_view("ttcf")}) {
        if (beginsWith(in, signature)) {
            return readFreeTypeFont(name, name, how);
        }
    }
    if (how.cell != 16) {
        throw FontError(name + ": a .hex font is 16 pixels high; a " + std::to_string(how.cell) +
                        "-pixel file is made from a bitmap font of that size or an outline font");
    }
    return readHexFont(in, name);
}

} // namespace tessavue::mkfont
