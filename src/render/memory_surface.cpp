// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/memory_surface.h"

#include <algorithm>
#include <cstddef>

namespace tessavue {

// The cast keeps the key within a byte: row 15 gives 15 * 37 + 0x55 = 640, which wraps to 0x80.
// For 'A' (0x41), row 0 is 0x41 ^ 0x55 = 0x14.
std::uint8_t MemorySurface::fontRow(std::uint8_t c, int row) {
    // Any fixed pattern serves, as long as characters can be told apart: the
    // same key for one row of every character keeps them distinct row by row.
    return static_cast<std::uint8_t>(c ^ static_cast<std::uint8_t>(row * 37 + 0x55));
}

// A negative size becomes 0 and gives an empty surface. The pixel count uses the clamped members,
// so width_ and height_ must stay declared before pixels_.
MemorySurface::MemorySurface(int width, int height, Colour paper)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), paper) {}

// The default for outside has its top byte set, which no stored 0x00BBGGRR colour has, so a test
// can tell a miss from a pixel.
Colour MemorySurface::pixel(int x, int y, Colour outside) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return outside;
    }
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void MemorySurface::setPixel(int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = colour;
}

void MemorySurface::drawText(std::uint8_t c) {
    for (int row = 0; row < CharHeight; ++row) {
        const std::uint8_t bits = fontRow(c, row);
        for (int column = 0; column < CharWidth; ++column) {
            const bool ink = (bits & (0x80U >> column)) != 0;
            // Clear bits are painted too, so a character replaces whatever was in its cell.
            setPixel(pen_.x + column, pen_.y + row, ink ? text_ : fill_);
        }
    }
    pen_.x += CharWidth;
}

void MemorySurface::drawTextTurned(std::uint8_t c) {
    for (int row = 0; row < CharHeight; ++row) {
        const std::uint8_t bits = fontRow(c, row);
        for (int column = 0; column < CharWidth; ++column) {
            const bool ink = (bits & (0x80U >> column)) != 0;
            // Row 0 lands on the right edge, at x + 15, and column 0 at the top: a quarter turn
            // clockwise. The cell is then 16 wide and 8 high, so the pen goes down by 8.
            setPixel(pen_.x + CharHeight - 1 - row, pen_.y + column, ink ? text_ : fill_);
        }
    }
    pen_.y += CharWidth;
}

// x2 and y2 lie just outside: (0, 0, 3, 3) paints eight black edge pixels around one in the fill
// colour.
void MemorySurface::rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) {
        return;
    }
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) {
            const bool edge = x == x1 || x == x2 - 1 || y == y1 || y == y2 - 1;
            setPixel(x, y, edge ? clBlack : fill_);
        }
    }
}

} // namespace tessavue
