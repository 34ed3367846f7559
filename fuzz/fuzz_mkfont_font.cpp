// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as a font through FreeType: either a clear error or
// a font that holds what the glyph-file tool relies on.
#include "fuzz_font_checks.h"
#include "mkfont/freetype_font.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        tessavue::mkfont::fuzzing::checkFont(
            tessavue::mkfont::readFreeTypeFont(std::span(data, size), "fuzz.font"));
    } catch (const tessavue::mkfont::FontError&) {
    }
    return 0;
}
