// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class PageView;

// Auto Scroll: moves the page one line at a time, a line every interval,
// through the page's own moves (one drawing a step). It stops at the end of
// the text, when asked, and whenever the reader moves the page by hand; it
// never moves while a dialog is open.
class AutoScroll : public QObject {
    Q_OBJECT

public:
    // `keepInterval` is told each new interval, for the profile.
    AutoScroll(PageView& page, int interval, std::function<void(int)> keepInterval);

    bool running() const { return timer_.isActive(); }
    // The page menu's "Auto Scroll": starts, or stops when running.
    void toggle();
    void stopScrolling();
    // Ctrl+Up and Ctrl+Down while it runs: a tenth faster or slower, within
    // the profile's range. Returns false, changing nothing, when it is not
    // running.
    bool faster();
    bool slower();
    int interval() const { return timer_.interval(); }

private:
    void step();
    void changeInterval(int interval);

    PageView& page_;
    QTimer timer_;
    std::function<void(int)> keepInterval_;
};
