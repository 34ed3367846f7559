// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/glyph_table.h"

namespace tessavue {

// Fixed metrics of the 16-pixel page: glyph cells are 16 pixels square, a
// line is 16 + LineGap pixels high and starts LineLeft pixels from the left
// edge, the first line PageTop pixels from the top.
inline constexpr int GlyphSize = BaseGlyphSize;
inline constexpr int LineLeft = 20;
inline constexpr int PageTop = 10;

// The page's measures when its glyphs are `size` pixels: every measure of
// the 16-pixel page (margins, the line gap, indents) scaled by size / 16, so
// a page of 32-pixel glyphs is the 16-pixel page at twice its size.
struct CellMetrics {
    int size = GlyphSize;

    // A measure of the 16-pixel page at this size, rounded towards zero.
    constexpr int scaled(int pixels16) const { return pixels16 * size / GlyphSize; }
    constexpr int lineLeft() const { return scaled(LineLeft); }
    constexpr int pageTop() const { return scaled(PageTop); }
    // From one line's top to the next one's.
    constexpr int lineStep(int lineGap) const { return size + scaled(lineGap); }
    // A glyph's ink starts this far below its line's top.
    constexpr int inkTop() const { return scaled(1); }
};

} // namespace tessavue
