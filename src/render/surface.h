// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/glyph_table.h"
#include "render/colour.h"

#include <cstdint>

namespace tessavue {

struct PenPos {
    int x = 0;
    int y = 0;
    friend bool operator==(const PenPos&, const PenPos&) = default;
};

// What line and page drawing need of the window's drawing area: a pen, single
// pixels, one-character text in the text font, and a filled rectangle. Origin
// at the top left, x to the right, y downwards; whatever falls outside the
// surface is clipped.
class Surface {
public:
    virtual ~Surface() = default;

    virtual PenPos penPos() const = 0;
    // Moves the pen without drawing.
    virtual void setPenPos(PenPos pen) = 0;

    virtual void setPixel(int x, int y, Colour colour) = 0;

    // Draws character c with its top left at the pen in the text font and
    // textColour(), fills the rest of its cell with fillColour(), and moves
    // the pen right by the character's width. Every byte, control bytes
    // included, takes exactly one cell of the fixed-pitch font.
    virtual void drawText(std::uint8_t c) = 0;
    // The same cell turned a quarter clockwise, as a column of vertical
    // text sets Latin: its left column at the top, its top row at the
    // right; the pen moves down by the character's width.
    virtual void drawTextTurned(std::uint8_t c) = 0;
    // The text font's cell.
    virtual int textCellWidth() const = 0;
    virtual int textCellHeight() const = 0;

    // Fills (x1, y1)..(x2, y2) with fillColour() and outlines it with the
    // pen's line, solid black and one pixel wide; the right and bottom edges
    // x2 and y2 are excluded. Nothing is drawn when x2 <= x1 or y2 <= y1.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;

    virtual Colour textColour() const = 0;
    virtual void setTextColour(Colour colour) = 0;
    virtual Colour fillColour() const = 0;
    virtual void setFillColour(Colour colour) = 0;

    // Paints a glyph's bit pattern (16 x 16, or its side) with its top left
    // at (x, y): row r of `glyph` goes to y + r, bit 7 of its first byte to
    // x, bit 0 of its second byte to x + 15; set bits in `colour`, clear bits
    // leave the pixel as it was. The same as one setPixel per set bit; surfaces that can do it
    // faster override it.
    virtual void setPixelBlock(int x, int y, const Glyph& glyph, Colour colour);
};

} // namespace tessavue
