// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt_surface/char_cells.h"
#include "render/surface.h"

#include <QFont>
#include <QImage>
#include <QSize>

namespace tessavue {

// The page as a QImage in logical pixels (Format_RGB32). Pixels and glyphs go
// straight into the image's scan lines; single-byte characters are copied from
// cells rendered once per font and colours. Everything outside the image is
// clipped. Needs a QGuiApplication for the text font.
class ImageSurface : public Surface {
public:
    // An image of `size` in white, black text in TextFont().
    explicit ImageSurface(QSize size);

    // The page. A copy of it shares the pixels and shows later drawing too:
    // image().copy() keeps the page as it is.
    const QImage& image() const { return image_; }
    // A new image of `size` in the fill colour; the pen stays.
    void resize(QSize size);

    const QFont& font() const { return cells_.font(); }
    // Single-byte characters drawn from the left halves of `glyphs` (128 of
    // one side, the page's larger glyphs' half-width ones), or, when empty,
    // in the text font again (nothing to do when it draws them so).
    void useTextGlyphs(const std::vector<Glyph>& glyphs);
    // The cell every single-byte character takes.
    QSize charSize() const { return cells_.cellSize(); }

    PenPos penPos() const override { return pen_; }
    void setPenPos(PenPos pen) override { pen_ = pen; }
    void setPixel(int x, int y, Colour colour) override;
    void drawText(std::uint8_t c) override;
    void drawTextTurned(std::uint8_t c) override;
    int textCellWidth() const override { return cells_.cellSize().width(); }
    int textCellHeight() const override { return cells_.cellSize().height(); }
    void rectangle(int x1, int y1, int x2, int y2) override;
    Colour textColour() const override { return text_; }
    void setTextColour(Colour colour) override;
    Colour fillColour() const override { return fill_; }
    void setFillColour(Colour colour) override;
    void setPixelBlock(int x, int y, const Glyph& glyph, Colour colour) override;

private:
    // Fills columns left to right - 1 of rows top to bottom - 1.
    void fillInside(int left, int right, int top, int bottom, QRgb colour);

    QRgb* rowOf(int y) { return reinterpret_cast<QRgb*>(bits_ + stride_ * y); }

    QImage image_;
    int width_ = 0;
    int height_ = 0;
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    CharCells cells_;
    // Whether cells_ holds glyphs' cells, not the text font's.
    bool glyphCells_ = false;
    PenPos pen_;
    Colour text_ = clBlack;
    Colour fill_ = clWhite;
};

// The image's pixel value for a colour, and back.
inline QRgb rgbOf(Colour colour) {
    return qRgb(redOf(colour), greenOf(colour), blueOf(colour));
}
Colour colourOfRgb(QRgb rgb);

} // namespace tessavue
