// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/fonts.h"
#include "glyphs/glyph_table.h"

#include <vector>

namespace tessavue {

// Where a half-width glyph goes in its full-width cell.
enum class HalfWidthPlace { Left, Centre, Right };

// As a Chinese font sets them: an opening quote or bracket against the right
// edge, next to the character it opens; a closing one against the left;
// everything else centred. The one rule of the glyph files' half-width
// records, which tessavue-mkfont places by it and the page reads back.
HalfWidthPlace halfWidthPlace(char32_t code);

// How far right the half-width glyph of `code` stands in a cell of `size`
// pixels: 0, a quarter or half of the cell.
int HalfWidthShift(char32_t code, int size);

// `glyph` moved `shift` pixels left, what leaves its left edge dropped.
Glyph MovedLeft(const Glyph& glyph, int shift);

// Single-byte characters 0x00 to 0x7F as a page of larger glyphs draws
// them: the Unicode file's half-width glyphs, each moved to its cell's left
// (character c at index c). Empty without the file.
std::vector<Glyph> HalfWidthTextGlyphs(const UnicodeGlyphs& unicode);

} // namespace tessavue
