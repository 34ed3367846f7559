// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/fonts.h"
#include "glyphs/glyph_table.h"

namespace tessavue {

// The glyph turned a quarter clockwise: its row 0 becomes its right column.
Glyph TurnedClockwise(const Glyph& glyph);

// The glyph with its ink moved whole so that the ink's box is centred on
// (centreX, centreY), in half pixels from the cell's top left (16, 16 is
// the cell's centre), kept within the cell.
Glyph InkCentredOn(const Glyph& glyph, int centreX, int centreY);

// Makes `table` draw GB2312's marks as a column sets them: 、。，． in the
// cell's upper right quarter; ：；！？ centred; the brackets and quotation
// marks as their vertical forms from the Unicode glyph file (U+FE35 to
// U+FE44, U+FE47 and U+FE48; ﹁﹂﹃﹄ for the corner brackets), or turned
// a quarter clockwise where it has none (“”‘’ and a missing file); the
// dash as ︱ and the ellipsis as ︙, or turned. The table's own glyphs
// for other pairs stay.
void DrawVerticalForms(GlyphTable& table, const UnicodeGlyphs& unicode);

} // namespace tessavue
