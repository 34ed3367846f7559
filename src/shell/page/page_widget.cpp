// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/page_widget.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

PageWidget::PageWidget(QWidget* parent) : QWidget(parent) {
    // The image covers the widget; nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageWidget::setSource(std::function<const QImage&()> image,
                           std::function<void()> beforePaint) {
    image_ = std::move(image);
    beforePaint_ = std::move(beforePaint);
}

void PageWidget::setScale(int zoom, int ratio) {
    zoom_ = zoom;
    ratio_ = ratio;
    update();
}

void PageWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!image_) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    if (beforePaint_) {
        beforePaint_();
    }
    const QImage& image = image_();
    const QRect covered(0, 0, image.width() * zoom_ / ratio_, image.height() * zoom_ / ratio_);
    // The window's own background shows only where the page does not reach,
    // as while a resize is on its way.
    const QRegion uncovered = QRegion(event->rect()).subtracted(covered);
    for (const QRect& area : uncovered) {
        painter.fillRect(area, palette().window());
    }
    // On a scaled screen the painter maps the page's pixels onto the device's.
    // Without SmoothPixmapTransform (never set here) Qt takes each device
    // pixel from the one page pixel it falls on: every page pixel a sharp
    // block of whole device pixels, never blended with its neighbours.
    if (zoom_ == 1 && ratio_ == 1) {
        painter.drawImage(event->rect(), image, event->rect());
    } else if (zoom_ == 1) {
        // Drawn finely: the image's pixels are the screen's.
        const QRect area = event->rect();
        painter.drawImage(area, image, QRect(area.topLeft() * ratio_, area.size() * ratio_));
    } else {
        // Zoomed, each page pixel a block of zoom x zoom pixels, the same way.
        painter.drawImage(covered, image);
    }
    emit painted();
}
