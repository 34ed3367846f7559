// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/surface.h"

namespace tessavue {

// Fallback for surfaces without a faster override: one virtual setPixel call per inked cell of the
// glyph's square, which leaves clipping to setPixel.
void Surface::setPixelBlock(int x, int y, const Glyph& glyph, Colour colour) {
    for (int row = 0; row < glyph.side(); ++row) {
        for (int column = 0; column < glyph.side(); ++column) {
            if (glyph.inkAt(column, row)) {
                setPixel(x + column, y + row, colour);
            }
        }
    }
}

} // namespace tessavue
