/*
 * Paints single pixels, 16 by 16 glyphs, one-byte characters and bordered rectangles into an
 * in-memory 32-bit image. The text and fill colours are state that later calls read: characters
 * use both, rectangles and clearing use the fill, while pixels and glyphs are given their own
 * colour. Characters also share a pen position, which each one moves to the right. Drawing is
 * clipped to the image, so callers may pass positions partly or wholly outside it.
 */
#include "qt_surface/image_surface.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tessavue {

QRgb rgbOf(Colour colour) {
    return qRgb(redOf(colour), greenOf(colour), blueOf(colour));
}

Colour colourOfRgb(QRgb rgb) {
    return colourOf(static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                    static_cast<std::uint8_t>(qBlue(rgb)));
}

namespace {

// For each byte, its eight bits as whole-pixel masks, leftmost first: a glyph
// row is then painted by masking, with no branch per bit, which keeps a full
// page of glyphs to a fraction of a millisecond. Qt offers no such expansion.
using ByteMasks = std::array<std::array<QRgb, 8>, 256>;

constexpr ByteMasks makeByteMasks() {
    ByteMasks masks{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned bit = 0; bit < 8; ++bit) {
            // Bit 0 is the leftmost pixel: byte 0xA0 (1010 0000) gives full masks at indexes 0 and
            // 2 and zero elsewhere.
            masks[byte][bit] = (byte & (0x80U >> bit)) != 0 ? 0xFFFFFFFFU : 0U;
        }
    }
    return masks;
}

constexpr ByteMasks byteMasks = makeByteMasks();

// Set bits take the ink and clear bits keep the pixel below, so glyphs are transparent. It writes
// eight pixels unchecked; the caller must know they lie inside the row.
inline void blendByte(QRgb* pixels, std::uint8_t byte, QRgb ink) {
    const auto& masks = byteMasks[byte];
    for (int i = 0; i < 8; ++i) {
        pixels[i] = (pixels[i] & ~masks[i]) | (ink & masks[i]);
    }
}

} // namespace

ImageSurface::ImageSurface(QSize size) : image_(size, QImage::Format_RGB32), cells_(TextFont()) {
    image_.fill(rgbOf(fill_));
}

void ImageSurface::resize(QSize size) {
    // The old pixels are dropped, not copied, so the content must be drawn again. The fill is
    // needed because a new QImage starts with uninitialised pixels.
    image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(rgbOf(fill_));
}

void ImageSurface::setTextColour(Colour colour) {
    text_ = colour;
}

void ImageSurface::setFillColour(Colour colour) {
    fill_ = colour;
}

void ImageSurface::setPixel(int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) {
        return;
    }
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = rgbOf(colour);
}

void ImageSurface::setPixelBlock(int x, int y, const Glyph& glyph, Colour colour) {
    const QRgb ink = rgbOf(colour);
    const int width = image_.width();
    // Glyph rows to paint: y = -3 gives top 3 and skips three rows; y = 90 in an image 100 high
    // gives bottom 10.
    const int top = std::max(0, -y);
    const int bottom = std::min(16, image_.height() - y);
    if (top >= bottom || x >= width || x + 16 <= 0) {
        return;
    }
    const bool whole = x >= 0 && x + 16 <= width;
    for (int row = top; row < bottom; ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y + row));
        const std::uint8_t left = glyph[static_cast<std::size_t>(2 * row)];
        const std::uint8_t right = glyph[static_cast<std::size_t>(2 * row + 1)];
        if (whole) {
            blendByte(line + x, left, ink);
            blendByte(line + x + 8, right, ink);
            continue;
        }
        // A glyph across the edge: the same masks, pixel by pixel, inside only.
        const int first = std::max(0, -x);
        // With x = 90 and a width of 100, last is 10: the whole left byte and two bits of the
        // right one are painted.
        const int last = std::min(16, width - x);
        for (int column = first; column < last; ++column) {
            const std::uint8_t byte = column < 8 ? left : right;
            const QRgb mask = byteMasks[byte][static_cast<std::size_t>(column & 7)];
            QRgb& pixel = line[x + column];
            pixel = (pixel & ~mask) | (ink & mask);
        }
    }
}

void ImageSurface::drawText(std::uint8_t c) {
    const QImage& cell = cells_.cell(c, text_, fill_);
    const int first = std::max(0, -pen_.x);
    const int last = std::min(cell.width(), image_.width() - pen_.x);
    const int top = std::max(0, -pen_.y);
    const int bottom = std::min(cell.height(), image_.height() - pen_.y);
    for (int row = top; row < bottom && first < last; ++row) {
        const auto* from = reinterpret_cast<const QRgb*>(cell.constScanLine(row)) + first;
        auto* to = reinterpret_cast<QRgb*>(image_.scanLine(pen_.y + row)) + pen_.x + first;
        std::memcpy(to, from, static_cast<std::size_t>(last - first) * sizeof(QRgb));
    }
    // The pen advances by the full cell even when clipping left nothing to copy, so the following
    // characters keep their places.
    pen_.x += cell.width();
}

void ImageSurface::rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) {
        return;
    }
    const int left = std::max(x1, 0);
    const int right = std::min(x2, image_.width());
    const int top = std::max(y1, 0);
    const int bottom = std::min(y2, image_.height());
    if (left >= right || top >= bottom) {
        return;
    }
    const QRgb fill = rgbOf(fill_);
    const QRgb pen = rgbOf(clBlack);
    for (int y = top; y < bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        // Edges are tested against the unclipped corners, with x2 and y2 exclusive. A side cut off
        // by the image therefore gets no border: x1 = -4 makes left 0, and column 0 stays fill.
        const bool edgeRow = y == y1 || y == y2 - 1;
        std::fill(line + left, line + right, edgeRow ? pen : fill);
        if (x1 == left) {
            line[x1] = pen;
        }
        if (x2 == right) {
            line[x2 - 1] = pen;
        }
    }
}

} // namespace tessavue
