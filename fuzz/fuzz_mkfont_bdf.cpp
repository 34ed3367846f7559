// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as a BDF font: either a clear error or a font that
// holds what the glyph-file tool relies on.
#include "fuzz_font_checks.h"
#include "mkfont/bdf_font.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tessavue::mkfont::Gb2312 gb2312;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        tessavue::mkfont::fuzzing::checkFont(tessavue::mkfont::readBdfFont(in, "fuzz.bdf", gb2312));
    } catch (const tessavue::mkfont::FontError&) {
    }
    return 0;
}
