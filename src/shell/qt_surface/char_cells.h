// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/colour.h"

#include <QFont>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

namespace tessavue {

// The text font: "Fixedsys" at 12 points where it exists, else "Unifont"
// (8 x 16, the closest free match), else the system's fixed-pitch font;
// antialiasing off, so every pixel is ink or background.
QFont TextFont();

// The single-byte characters 0x00 to 0x7F, each rendered once into one cell
// of the fixed-pitch font in the text colour on the fill colour: the exact
// pixels QPainter::drawText with an opaque background gives, cut to the cell.
// Rendered again only when a colour changes.
class CharCells {
public:
    explicit CharCells(QFont font);

    const QFont& font() const { return font_; }
    QSize cellSize() const { return size_; }

    // The cell of c (0x00 to 0x7F) in these colours: width x height pixels,
    // row after row, as QImage::Format_RGB32 holds them.
    const QRgb* cell(std::uint8_t c, Colour text, Colour fill) {
        if (!rendered_ || text != text_ || fill != fill_) {
            render(text, fill);
        }
        return pixels_.data() + static_cast<std::size_t>(c & 0x7F) * cellPixels_;
    }

private:
    void render(Colour text, Colour fill);

    QFont font_;
    QSize size_;
    int ascent_ = 0;
    std::size_t cellPixels_ = 0;
    std::vector<QRgb> pixels_;
    Colour text_ = 0;
    Colour fill_ = 0;
    bool rendered_ = false;
};

} // namespace tessavue
