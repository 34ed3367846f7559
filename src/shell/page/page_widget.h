// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>

class QImage;

// The page in the window's client area: shows the image the page is drawn
// into, pixel for pixel (on a scaled screen each pixel a sharp block).
class PageWidget : public QWidget {
    Q_OBJECT

public:
    explicit PageWidget(QWidget* parent = nullptr);

    // `image` gives the page to show; `beforePaint` runs first on every
    // paint, so the window can draw the page again when it has to.
    void setSource(std::function<const QImage&()> image, std::function<void()> beforePaint);
    // Each pixel of the image shown as a zoom x zoom block, never smoothed;
    // an image drawn at `ratio` pixels to one of the widget's shown at one
    // device pixel each (the widget's pixels then `ratio` device pixels).
    void setScale(int zoom, int ratio);

protected:
    void paintEvent(QPaintEvent* event) override;

signals:
    // The page has been painted: it reaches the screen as this event ends.
    void painted();

private:
    std::function<const QImage&()> image_;
    std::function<void()> beforePaint_;
    int zoom_ = 1;
    int ratio_ = 1;
};
