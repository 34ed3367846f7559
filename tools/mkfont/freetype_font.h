// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mkfont/glyph_records.h"
#include "mkfont/source_font.h"

#include <cstdint>
#include <span>
#include <string>

namespace tessavue::mkfont {

// Reads a bitmap font through FreeType: BDF, PCF (also gzip-compressed) and
// the 16-pixel bitmap strike embedded in a TrueType or OpenType font. A BDF
// or PCF font's CHARSET_REGISTRY says how its glyphs are indexed:
// "ISO10646-..." (or a Unicode character map) by code point, "GB2312..." by
// the GB2312 code (0x3021 is the pair B0A1; the 8-bit form 0xB0A1 is taken as
// well), turned into Unicode as CodePointOfPair says. A glyph that advances 8 pixels or
// less counts as 8 pixels wide; each is placed in the 16 x 16 cell by its
// offsets from the strike's baseline. `name` is used in the error texts.
// Raises FontError for a file that is no font FreeType reads, a font without
// a 16-pixel strike, a font indexed some other way, and one without glyphs.
SourceFont readFreeTypeFont(const std::string& path, const std::string& name);

// The same from the font's bytes in memory.
SourceFont readFreeTypeFont(std::span<const std::uint8_t> bytes, const std::string& name);

} // namespace tessavue::mkfont
