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
    pixels_.resize(128 * cellPixels_);
}

void CharCells::render(Colour text, Colour fill) {
    QImage cell(size_, QImage::Format_RGB32);
    for (int c = 0; c < 128; ++c) {
        // Where drawText puts nothing (a TAB, a control byte without a
        // glyph), the cell is background all the same.
        cell.fill(rgbOf(fill));
        QPainter painter(&cell);
        painter.setFont(font_);
        painter.setPen(QColor(rgbOf(text)));
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QColor(rgbOf(fill)));
        painter.drawText(QPoint(0, ascent_), QString(QChar(static_cast<char16_t>(c))));
        painter.end();
        QRgb* to = pixels_.data() + static_cast<std::size_t>(c) * cellPixels_;
        for (int row = 0; row < size_.height(); ++row) {
            const auto* from = reinterpret_cast<const QRgb*>(cell.constScanLine(row));
            std::copy_n(from, size_.width(), to + static_cast<std::size_t>(row * size_.width()));
        }
    }
    text_ = text;
    fill_ = fill;
    rendered_ = true;
}

} // namespace tessavue
