// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/surface.h"

namespace tessavue {

void Surface::setPixelBlock(int x, int y, const Glyph& glyph, Colour colour) {
    for (int row = 0; row < GlyphTable::GlyphBytes / 2; ++row) {
        // Joins the row's two bytes, the first one high: 0x80 and 0x01 make 0x8001, which inks
        // columns 0 and 15.
        const unsigned bits = unsigned{glyph[2 * row]} << 8 | glyph[2 * row + 1];
        for (int column = 0; column < 16; ++column) {
            if ((bits & (0x8000U >> column)) != 0) {
                setPixel(x + column, y + row, colour);
            }
        }
    }
}

} // namespace tessavue
