// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_surface/image_surface.h"

#include "glyph_rows.h"
#include "pixel_rows.h"

#include <algorithm>
#include <cstring>

namespace tessavue {

// Draws pixels, glyphs and single-byte character cells straight into the memory of a 32-bit
// QImage. The drawing methods clip against width_ and height_ and then write through rowOf, which
// clips nothing and relies on the bits_ and stride_ that resize takes from image_, so these must
// change together with the image. Character cells come from cells_ already in the current text and
// fill colours, and drawing one moves the pen by a cell's width.
Colour colourOfRgb(QRgb rgb) {
    return colourOf(static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                    static_cast<std::uint8_t>(qBlue(rgb)));
}

ImageSurface::ImageSurface(QSize size) : cells_(TextFont()) {
    resize(size);
}

void ImageSurface::resize(QSize size) {
    image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(rgbOf(fill_));
    // Kept here: QImage's own are calls into the library, which would be
    // made for every character. Taking bits() once makes the image's pixels
    // this surface's own; a copy of image() shares them.
    width_ = image_.width();
    height_ = image_.height();
    bits_ = image_.bits();
    stride_ = image_.bytesPerLine();
}

void ImageSurface::useTextGlyphs(const std::vector<Glyph>& glyphs) {
    // Returning here keeps the font's cells and the colours already laid onto them.
    if (glyphs.empty() && !glyphCells_) {
        return;
    }
    // The font is handed on in both cases, so a later empty list can bring its cells back.
    cells_ = glyphs.empty() ? CharCells(cells_.font()) : CharCells(cells_.font(), glyphs);
    glyphCells_ = !glyphs.empty();
}

void ImageSurface::setTextColour(Colour colour) {
    text_ = colour;
}

void ImageSurface::setFillColour(Colour colour) {
    fill_ = colour;
}

void ImageSurface::setPixel(int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    rowOf(y)[x] = rgbOf(colour);
}

void ImageSurface::setPixelBlock(int x, int y, const Glyph& glyph, Colour colour) {
    const int side = glyph.side();
    // Glyph rows inside the image: a side of 16 at y = -3 gives rows 3 to 15.
    const int top = std::max(0, -y);
    const int bottom = std::min(side, height_ - y);
    if (top >= bottom || x >= width_ || x + side <= 0) {
        return;
    }
    const QRgb ink = rgbOf(colour);
    // stride_ counts bytes, but line moves in pixels.
    const qsizetype stride = stride_ / static_cast<qsizetype>(sizeof(QRgb));
    QRgb* line = rowOf(y + top);
    // blendGlyphRows writes eight pixels at a time and clips nothing, so the glyph's full width
    // must lie in the image. Rows are clipped already, hence the bits start at row top.
    if (side % 8 == 0 && x >= 0 && x + side <= width_) {
        blendGlyphRows(line + x, stride, glyph.data() + glyph.rowBytes() * top, glyph.rowBytes(),
                       bottom - top, ink);
        return;
    }
    // A glyph across the left or right edge: the same masking, pixel by
    // pixel, inside the image only.
    const int first = std::max(0, -x);
    const int last = std::min(side, width_ - x);
    for (int row = top; row < bottom; ++row, line += stride) {
        for (int column = first; column < last; ++column) {
            const QRgb mask = glyph.inkAt(column, row) ? 0xFFFFFFFFU : 0U;
            QRgb& pixel = line[x + column];
            pixel = (pixel & ~mask) | (ink & mask);
        }
    }
}

void ImageSurface::drawText(std::uint8_t c) {
    const QRgb* cell = cells_.cell(c, text_, fill_);
    const int cellWidth = cells_.cellSize().width();
    // Cell columns inside the image: with a cell 8 wide and the pen at x = -3, columns 3 to 7 are
    // copied.
    const int first = std::max(0, -pen_.x);
    const int last = std::min(cellWidth, width_ - pen_.x);
    const int top = std::max(0, -pen_.y);
    const int bottom = std::min(cells_.cellSize().height(), height_ - pen_.y);
    if (first < last && top < bottom) {
        for (int row = top; row < bottom; ++row) {
            pixel_rows::copy(rowOf(pen_.y + row) + pen_.x + first, cell + row * cellWidth + first,
                             last - first);
        }
    }
    // The pen moves even when the cell was clipped away, so the next character keeps its place.
    pen_.x += cellWidth;
}

void ImageSurface::drawTextTurned(std::uint8_t c) {
    const QRgb* cell = cells_.cell(c, text_, fill_);
    const int cellWidth = cells_.cellSize().width();
    const int cellHeight = cells_.cellSize().height();
    for (int row = 0; row < cellHeight; ++row) {
        for (int column = 0; column < cellWidth; ++column) {
            // A quarter turn clockwise: the cell's top row becomes the rightmost column. In an 8 x
            // 16 cell, row 0, column 0 lands at pen + (15, 0) and row 15, column 7 at pen + (0,
            // 7).
            const int x = pen_.x + cellHeight - 1 - row;
            const int y = pen_.y + column;
            if (x >= 0 && y >= 0 && x < width_ && y < height_) {
                rowOf(y)[x] = cell[row * cellWidth + column];
            }
        }
    }
    pen_.y += cellWidth;
}

void ImageSurface::rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) {
        return;
    }
    const int left = std::max(x1, 0);
    const int right = std::min(x2, width_);
    const int top = std::max(y1, 0);
    const int bottom = std::min(y2, height_);
    if (left >= right || top >= bottom) {
        return;
    }
    const QRgb pen = rgbOf(clBlack);
    // Taken from the unclipped edges, so a border outside the image is not drawn at its rim: y1 =
    // -5 makes row 0 interior.
    const int innerTop = std::max(y1 + 1, top);
    const int innerBottom = std::min(y2 - 1, bottom);
    if (innerTop < innerBottom) {
        fillInside(left, right, innerTop, innerBottom, rgbOf(fill_));
        for (int y = innerTop; y < innerBottom; ++y) {
            // The fill covered the side columns too, so the pen must follow it.
            if (x1 == left) {
                rowOf(y)[x1] = pen;
            }
            if (x2 == right) {
                rowOf(y)[x2 - 1] = pen;
            }
        }
    }
    for (const int edge : {y1, y2 - 1}) {
        if (edge >= top && edge < bottom) {
            pixel_rows::fill(rowOf(edge) + left, static_cast<std::size_t>(right - left), pen);
        }
    }
}

// Needs a clipped, non-empty range, since a negative width would turn into a huge unsigned count.
void ImageSurface::fillInside(int left, int right, int top, int bottom, QRgb colour) {
    const auto width = static_cast<std::size_t>(right - left);
    if (left == 0 && right == width_ && stride_ == static_cast<qsizetype>(width * sizeof(QRgb))) {
        // Whole rows lie end to end: one run, as a page that fills the image.
        pixel_rows::fill(rowOf(top), width * static_cast<std::size_t>(bottom - top), colour);
        return;
    }
    for (int y = top; y < bottom; ++y) {
        pixel_rows::fill(rowOf(y) + left, width, colour);
    }
}

} // namespace tessavue
