// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/busy_work.h"

#include <QCursor>
#include <QGuiApplication>
#include <future>

namespace {

int shown = 0;

} // namespace

void RunShowingBusy(const std::function<void()>& work, std::chrono::milliseconds after) {
    // The window's thread waits without taking events, so nothing else runs
    // against the state the work changes; it only has to be free to show
    // the cursor.
    std::future<void> done = std::async(std::launch::async, work);
    if (done.wait_for(after) != std::future_status::ready) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        ++shown;
        done.wait();
        QGuiApplication::restoreOverrideCursor();
    }
    done.get();
}

int BusyCursorsShown() {
    return shown;
}
