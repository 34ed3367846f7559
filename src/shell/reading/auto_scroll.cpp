// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/auto_scroll.h"

#include "page/client_area.h"
#include "profile/settings.h"

#include <QApplication>
#include <QScrollBar>
#include <algorithm>

using tessavue::ReadingSettings;

AutoScroll::AutoScroll(PageView& page, int interval, std::function<void(int)> keepInterval)
    : QObject(&page), page_(page), keepInterval_(std::move(keepInterval)) {
    // The range is applied here without calling keepInterval_, so a starting value outside it is
    // corrected for this run but not handed on.
    timer_.setInterval(
        std::clamp(interval, ReadingSettings::MinAutoScroll, ReadingSettings::MaxAutoScroll));
    connect(&timer_, &QTimer::timeout, this, &AutoScroll::step);
    // A move by hand takes the page back from it.
    connect(&page_, &PageView::readerMoved, this, &AutoScroll::stopScrolling);
}

void AutoScroll::toggle() {
    if (running()) {
        stopScrolling();
    } else if (page_.topLine() > 0) {
        timer_.start();
    }
}

void AutoScroll::stopScrolling() {
    timer_.stop();
}

bool AutoScroll::faster() {
    if (!running()) {
        return false;
    }
    // An interval of 500 becomes 450, and slower() then gives 495, not 500, since each takes a
    // tenth of the current value. Under 10 the division gives 0, so the floor of 1 keeps the
    // interval moving.
    changeInterval(timer_.interval() - std::max(1, timer_.interval() / 10));
    return true;
}

bool AutoScroll::slower() {
    if (!running()) {
        return false;
    }
    changeInterval(timer_.interval() + std::max(1, timer_.interval() / 10));
    return true;
}

void AutoScroll::changeInterval(int interval) {
    const int kept =
        std::clamp(interval, ReadingSettings::MinAutoScroll, ReadingSettings::MaxAutoScroll);
    // At an end of the range the clamped value equals the current one, so the running wait is not
    // restarted and keepInterval_ is not called.
    if (kept != timer_.interval()) {
        timer_.setInterval(kept);
        keepInterval_(kept);
    }
}

void AutoScroll::step() {
    // A dialog open over the window holds the page where it is.
    if (QApplication::activeModalWidget() != nullptr) {
        // The timer keeps running, so scrolling resumes by itself at the first timeout after the
        // dialog closes.
        return;
    }
    const int top = page_.topLine();
    if (top <= 0 || top >= page_.scrollBar().maximum()) {
        stopScrolling();
        return;
    }
    page_.scrollTo(top + 1);
}
