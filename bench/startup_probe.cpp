// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup_probe.h"

#include <QEvent>
#include <QTimer>
#include <ctime>
#include <fstream>
#include <string>

namespace tessavue::bench {

std::int64_t monotonicNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

long peakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        if (key == "VmHWM:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    }
    return -1;
}

namespace {

class FrameProbe : public QObject {
public:
    FrameProbe(QApplication& app, std::function<void()> done)
        : QObject(&app), done_(std::move(done)) {
        app.installEventFilter(this);
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painting_) {
            painting_ = true;
            QTimer::singleShot(0, this, [this] {
                done_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> done_;
    bool painting_ = false;
};

} // namespace

void afterNextFrame(QApplication& app, std::function<void()> done) {
    new FrameProbe(app, std::move(done));
}

} // namespace tessavue::bench
