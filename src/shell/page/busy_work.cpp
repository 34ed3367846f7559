// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/busy_work.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace {

int shown = 0;

// The one thread that runs the work the window waits for, kept for the
// whole run: starting a thread for each open would cost the first page a
// noticeable part of its time. The window waits for each piece of work, so
// there is never more than one.
class WaitedWorker {
public:
    WaitedWorker() : thread_([this] { serve(); }) {}
    ~WaitedWorker() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    WaitedWorker(const WaitedWorker&) = delete;
    WaitedWorker& operator=(const WaitedWorker&) = delete;

    std::future<void> post(const std::function<void()>& work) {
        std::packaged_task<void()> task(work);
        std::future<void> done = task.get_future();
        {
            const std::lock_guard lock(mutex_);
            task_ = std::move(task);
        }
        wake_.notify_one();
        return done;
    }

    bool isOwnThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void serve() {
        for (;;) {
            std::packaged_task<void()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return task_.valid() || stopping_; });
                if (!task_.valid()) {
                    return;
                }
                task = std::move(task_);
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::packaged_task<void()> task_;
    bool stopping_ = false;
    std::thread thread_; // last: it starts with every member above in place
};

WaitedWorker& worker() {
    static WaitedWorker running;
    return running;
}

} // namespace

void StartBusyWorker() {
    worker();
}

void RunShowingBusy(const std::function<void()>& work, std::chrono::milliseconds after) {
    if (worker().isOwnThread()) {
        work();
        return;
    }
    // The window's thread waits without taking events, so nothing else runs
    // against the state the work changes; it only has to be free to show
    // the cursor.
    std::future<void> done = worker().post(work);
    WaitShowingBusy(
        [&done](std::chrono::milliseconds time) {
            return done.wait_for(time) == std::future_status::ready;
        },
        after);
    done.get();
}

void WaitShowingBusy(const std::function<bool(std::chrono::milliseconds)>& doneWithin,
                     std::chrono::milliseconds after) {
    if (doneWithin(after)) {
        return;
    }
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++shown;
    while (!doneWithin(std::chrono::seconds(1))) {
    }
    QGuiApplication::restoreOverrideCursor();
}

AnsweringWait::AnsweringWait() {
    QCoreApplication::instance()->installEventFilter(this);
}

AnsweringWait::~AnsweringWait() {
    QCoreApplication::instance()->removeEventFilter(this);
    for (const QPointer<QWidget>& window : closing_) {
        if (window) {
            QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
        }
    }
}

bool AnsweringWait::givenUp() {
    QCoreApplication::processEvents();
    return givenUp_;
}

bool AnsweringWait::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Close:
        if (auto* window = qobject_cast<QWidget*>(watched);
            window != nullptr && window->isWindow()) {
            if (!closing_.contains(window)) {
                closing_.append(window);
            }
            givenUp_ = true;
            event->ignore();
            return true;
        }
        return false;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            givenUp_ = true;
        }
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

int BusyCursorsShown() {
    return shown;
}
