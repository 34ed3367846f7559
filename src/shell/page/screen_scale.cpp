// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/screen_scale.h"

#include <QGuiApplication>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cmath>

void RoundScreenScale() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Qt leaves the factor of QT_SCALE_FACTOR as it is given.
    bool given = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    // Text that is no number leaves `given` false and the variable untouched, as does a factor
    // already whole. 0.4 rounds to 0, so the lower bound makes it 1.
    if (given && factor > 0 && factor != std::round(factor)) {
        qputenv("QT_SCALE_FACTOR", QByteArray::number(std::max(1.0, std::round(factor))));
    }
}

void FitOnScreen(QWidget& window, const QRect& available) {
    if (available.isEmpty()) {
        return;
    }
    // The frame around the window, once the window system has given it
    // one; none before the window is first shown.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const QSize size = window.size().boundedTo(available.size() - frame);
    if (size != window.size()) {
        window.resize(size);
    }
    const QSize whole = size + frame;
    const int x = std::clamp(window.x(), available.left(), available.right() + 1 - whole.width());
    const int y = std::clamp(window.y(), available.top(), available.bottom() + 1 - whole.height());
    if (QPoint(x, y) != window.pos()) {
        window.move(x, y);
    }
}
