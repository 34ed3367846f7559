// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup_probe.h"

#include <QEvent>
#include <QTimer>

namespace tessavue::bench {

namespace {

// An application-wide event filter that waits for a paint event at which a condition holds, then
// runs a callback from a later turn of the event loop and deletes itself.
class FrameProbe : public QObject {
public:
    FrameProbe(QApplication& app, std::function<bool()> ready, std::function<void()> done)
        : QObject(&app), ready_(std::move(ready)), done_(std::move(done)) {
        app.installEventFilter(this);
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painting_ && ready_()) {
            // Set before the timer fires, since more paint events may come first and would each
            // schedule done_ again.
            painting_ = true;
            QTimer::singleShot(0, this, [this] {
                done_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<bool()> ready_;
    std::function<void()> done_;
    bool painting_ = false;
};

} // namespace

void afterNextFrame(QApplication& app, std::function<void()> done) {
    afterFrameOnceReady(
        app, [] { return true; }, std::move(done));
}

void afterFrameOnceReady(QApplication& app, std::function<bool()> ready,
                         std::function<void()> done) {
    // No pointer is kept: the application is the probe's parent until it deletes itself.
    new FrameProbe(app, std::move(ready), std::move(done));
}

} // namespace tessavue::bench
