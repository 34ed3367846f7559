// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_surface/char_cells.h"

#include "qt_surface/image_surface.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>

namespace tessavue {

namespace {

// 12 points on the page's 96 dots per inch. Given in pixels so that the
// screen's own resolution does not change the page.
constexpr int TextPixelSize = 16;

QFont rasterFont(QFont font) {
    font.setPixelSize(TextPixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setFixedPitch(true);
    return font;
}

bool isFamily(const QFont& font, const char* family) {
    return QFontInfo(font).family().compare(QLatin1String(family), Qt::CaseInsensitive) == 0;
}

} // namespace

QFont TextFont() {
    for (const char* family : {"Fixedsys", "Unifont"}) {
        QFont font = rasterFont(QFont(QString::fromLatin1(family)));
        if (isFamily(font, family)) {
            return font;
        }
    }
    return rasterFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

CharCells::CharCells(QFont font) : font_(std::move(font)) {
    const QFontMetrics metrics(font_);
    // A fixed-pitch font gives every character the advance of any one.
    size_ =
        QSize(metrics.horizontalAdvance(QLatin1Char('M')), metrics.ascent() + metrics.descent());
    ascent_ = metrics.ascent();
    cellPixels_ =
        static_cast<std::size_t>(size_.width()) * static_cast<std::size_t>(size_.height());
    drawMask();
}

CharCells::CharCells(QFont font, const std::vector<Glyph>& glyphs) : font_(std::move(font)) {
    const int side = glyphs.front().side();
    size_ = QSize(side / 2, side);
    ascent_ = side;
    cellPixels_ = static_cast<std::size_t>(size_.width()) * static_cast<std::size_t>(side);
    mask_.assign(128 * cellPixels_, 0);
    for (std::size_t c = 0; c < 128 && c < glyphs.size(); ++c) {
        QRgb* to = mask_.data() + c * cellPixels_;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < size_.width(); ++x) {
                *to++ = glyphs[c].inkAt(x, y) ? ~QRgb{0} : QRgb{0};
            }
        }
    }
}

void CharCells::drawMask() {
    // All 128 cells side by side, each clipped to itself so that no glyph
    // reaches into its neighbour's cell. Without antialiasing every pixel is
    // exactly the pen's colour or the background's.
    const int width = size_.width();
    QImage strip(width * 128, size_.height(), QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter painter(&strip);
    painter.setFont(font_);
    painter.setPen(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::black);
    for (int c = 0; c < 128; ++c) {
        // Where drawText puts nothing (a TAB, a control byte without a
        // glyph), the cell is background all the same.
        painter.setClipRect(QRect(QPoint(c * width, 0), size_));
        painter.drawText(QPoint(c * width, ascent_), QString(QChar(static_cast<char16_t>(c))));
    }
    painter.end();
    mask_.resize(128 * cellPixels_);
    for (int c = 0; c < 128; ++c) {
        QRgb* to = mask_.data() + static_cast<std::size_t>(c) * cellPixels_;
        for (int row = 0; row < size_.height(); ++row) {
            const auto* from = reinterpret_cast<const QRgb*>(strip.constScanLine(row)) + c * width;
            for (int x = 0; x < width; ++x) {
                *to++ = (from[x] & 0x00FFFFFFU) != 0 ? ~QRgb{0} : QRgb{0};
            }
        }
    }
}

CharCells::Coloured& CharCells::colouredFor(Colour text, Colour fill) {
    for (int i : {latest_, 1 - latest_}) {
        Coloured& cells = coloured_[i];
        if (cells.made && cells.text == text && cells.fill == fill) {
            latest_ = i;
            return cells;
        }
    }
    latest_ = 1 - latest_;
    Coloured& cells = coloured_[latest_];
    const QRgb ink = rgbOf(text);
    const QRgb paper = rgbOf(fill);
    cells.pixels.resize(mask_.size());
    for (std::size_t i = 0; i < mask_.size(); ++i) {
        cells.pixels[i] = (ink & mask_[i]) | (paper & ~mask_[i]);
    }
    cells.text = text;
    cells.fill = fill;
    cells.made = true;
    return cells;
}

} // namespace tessavue
