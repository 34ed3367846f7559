// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/quit_signals.h"

#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The pipe's two ends: the handler writes, the event loop reads.
int quitPipe[2] = {-1, -1};

extern "C" void quitSignalCame(int) {
    const char byte = 1;
    // Async-signal-safe; a full pipe already says a signal has come.
    [[maybe_unused]] const auto written = ::write(quitPipe[0], &byte, 1);
}

} // namespace

void CatchQuitSignals() {
    if (quitPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, quitPipe) != 0) {
        return;
    }
    for (const int end : quitPipe) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    struct sigaction action {};
    action.sa_handler = quitSignalCame;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

void CloseOnQuitSignals(QWidget& window) {
    if (quitPipe[1] < 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(quitPipe[1], QSocketNotifier::Read, &window);
    QObject::connect(
        notifier, &QSocketNotifier::activated, &window,
        [&window] {
            char bytes[16];
            while (::read(quitPipe[1], bytes, sizeof bytes) > 0) {
            }
            window.close();
        },
        // After whatever the window was given to do first, such as opening
        // the file named on the command line.
        Qt::QueuedConnection);
}
