// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/glyph_table.h"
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

// The single-byte characters 0x00 to 0x7F, each in one cell of the
// fixed-pitch font: the exact pixels QPainter::drawText with an opaque
// background gives, cut to the cell. The font is drawn once, in one painter
// pass, into a mask of ink and background; a pair of colours is laid onto
// the mask when first asked for, and the last two pairs are kept, so that
// marked characters and a change of colours draw no text again.
class CharCells {
public:
    explicit CharCells(QFont font);
    // The cells of the left halves of `glyphs` (128 of one side, character c
    // at index c) in place of the font's: each cell half the glyphs' side
    // wide and as high as it. font() stays `font`.
    CharCells(QFont font, const std::vector<Glyph>& glyphs);

    const QFont& font() const { return font_; }
    QSize cellSize() const { return size_; }

    // The cell of c (0x00 to 0x7F) in these colours: width x height pixels,
    // row after row, as QImage::Format_RGB32 holds them.
    const QRgb* cell(std::uint8_t c, Colour text, Colour fill) {
        Coloured& cells = colouredFor(text, fill);
        return cells.pixels.data() + static_cast<std::size_t>(c & 0x7F) * cellPixels_;
    }

private:
    struct Coloured {
        Colour text = 0;
        Colour fill = 0;
        bool made = false;
        std::vector<QRgb> pixels;
    };

    void drawMask();
    Coloured& colouredFor(Colour text, Colour fill);

    QFont font_;
    QSize size_;
    int ascent_ = 0;
    std::size_t cellPixels_ = 0;
    // All ones where a cell has ink, zero where it has background.
    std::vector<QRgb> mask_;
    Coloured coloured_[2];
    // Which of coloured_ was used last.
    int latest_ = 0;
};

} // namespace tessavue
