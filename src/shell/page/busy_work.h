// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>

// How long work may take before the pointer says the program is busy.
inline constexpr std::chrono::milliseconds BusyAfter{200};

// Starts the thread RunShowingBusy hands its work to, so that the first
// open does not wait for it to start; RunShowingBusy starts it otherwise.
void StartBusyWorker();

// Runs `work` (reading or laying out a text: no Qt, no window state but
// what it is given) on a thread of its own while the window waits for it,
// handling no events meanwhile, just as if it ran here. When it takes longer
// than `after`, the pointer shows the busy cursor until it ends. Whatever
// `work` raises is raised here.
void RunShowingBusy(const std::function<void()>& work, std::chrono::milliseconds after = BusyAfter);

// Waits for something done elsewhere: `doneWithin` waits up to the time it
// is given and says whether it is done. When that takes longer than
// `after`, the pointer shows the busy cursor until it is.
void WaitShowingBusy(const std::function<bool(std::chrono::milliseconds)>& doneWithin,
                     std::chrono::milliseconds after = BusyAfter);

// While it lives, a wait answers the reader: Escape gives it up, and so
// does closing a window, which closes once the wait is over; every other
// input waits (it is dropped), and the rest of the program's events run.
class AnsweringWait : public QObject {
public:
    AnsweringWait();
    ~AnsweringWait() override;
    AnsweringWait(const AnsweringWait&) = delete;
    AnsweringWait& operator=(const AnsweringWait&) = delete;

    // Handles the events that have come; true once the wait is given up.
    bool givenUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool givenUp_ = false;
    QList<QPointer<QWidget>> closing_;
};

// How often RunShowingBusy or WaitShowingBusy has shown the busy cursor in this run.
int BusyCursorsShown();
