// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/surface.h"

#include <cstdint>
#include <vector>

namespace tessavue {

// A surface in plain memory with a fixed 8 x 16 text font, for the core's
// tests and the fuzz target. Reads and writes outside the pixels are clipped.
class MemorySurface : public Surface {
public:
    static constexpr int CharWidth = 8;
    static constexpr int CharHeight = 16;

    // The text font: row `row` (0 to 15) of character c, bit 7 the leftmost
    // pixel, a set bit ink. Different characters differ in every row.
    static std::uint8_t fontRow(std::uint8_t c, int row);

    MemorySurface(int width, int height, Colour paper = clWhite);

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixel at (x, y); outside the surface, `outside`.
    Colour pixel(int x, int y, Colour outside = 0xFF000000) const;

    PenPos penPos() const override { return pen_; }
    void setPenPos(PenPos pen) override { pen_ = pen; }
    void setPixel(int x, int y, Colour colour) override;
    void drawText(std::uint8_t c) override;
    void drawTextTurned(std::uint8_t c) override;
    int textCellWidth() const override { return CharWidth; }
    int textCellHeight() const override { return CharHeight; }
    void rectangle(int x1, int y1, int x2, int y2) override;
    Colour textColour() const override { return text_; }
    void setTextColour(Colour colour) override { text_ = colour; }
    Colour fillColour() const override { return fill_; }
    void setFillColour(Colour colour) override { fill_ = colour; }

private:
    int width_;
    int height_;
    std::vector<Colour> pixels_;
    PenPos pen_;
    Colour text_ = clBlack;
    Colour fill_ = clWhite;
};

} // namespace tessavue
