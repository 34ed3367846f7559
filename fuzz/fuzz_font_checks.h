// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every font the glyph-file tool reads must hold, whatever its input:
// glyphs are 8 or 16 pixels wide, a narrow glyph has no ink right of its
// width, and placing a glyph in its cell loses no ink (a half-width box
// drawing glyph, spread over its cell to join its neighbours, may gain some).
#include "mkfont/placement.h"
#include "mkfont/source_font.h"

#include <bit>
#include <cstdlib>

namespace tessavue::mkfont::fuzzing {

inline void checkFont(const SourceFont& font) {
    if (font.empty()) {
        std::abort();
    }
    for (const auto& [code, glyph] : font) {
        if (code > 0x10FFFF || (glyph.width != 8 && glyph.width != 16)) {
            std::abort();
        }
        int ink = 0;
        for (const auto row : glyph.rows) {
            if (glyph.width == 8 && (row & 0xFF) != 0) {
                std::abort();
            }
            ink += std::popcount(row);
        }
        int placedInk = 0;
        for (const auto byte : placeGlyph(code, glyph)) {
            placedInk += std::popcount(byte);
        }
        const bool spread = glyph.width == 8 && code >= 0x2500 && code <= 0x259F;
        if (spread ? placedInk < ink : placedInk != ink) {
            std::abort();
        }
    }
}

} // namespace tessavue::mkfont::fuzzing
