// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mkfont/glyph_records.h"
#include "mkfont/source_font.h"

#include <cstdint>
#include <span>
#include <string>

namespace tessavue::mkfont {

// Reads a bitmap font through FreeType: BDF, PCF (also gzip-compressed) and
// the bitmap strike of `how.cell` pixels (16, 24 or 32) embedded in a TrueType or
// OpenType font; at 24 and 32, without such a strike, the font's outlines
// drawn at that size in one bit a pixel (FontReading says with or without
// hinting); `how.face` picks a face of a collection (.ttc). A BDF
// or PCF font's CHARSET_REGISTRY says how its glyphs are indexed:
// "ISO10646-..." (or a Unicode character map) by code point, "GB2312..." by
// the GB2312 code (0x3021 is the pair B0A1; the 8-bit form 0xB0A1 is taken as
// well), turned into Unicode as CodePointOfPair says. A glyph that advances 8 pixels or
// less (half the cell) counts as half-width; each is placed in the cell by
// its offsets from the baseline. `name` is used in the error texts.
// Raises FontError for a file that is no font FreeType reads, a font without
// a 16-pixel strike, a font indexed some other way, and one without glyphs.
SourceFont readFreeTypeFont(const std::string& path, const std::string& name,
                            const FontReading& how = {});

// The same from the font's bytes in memory.
SourceFont readFreeTypeFont(std::span<const std::uint8_t> bytes, const std::string& name,
                            const FontReading& how = {});

} // namespace tessavue::mkfont
