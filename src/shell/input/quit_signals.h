// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// SIGTERM and SIGHUP, what a desktop sends its programs at log-out, end the
// viewer as File > Exit does: the window is closed through the event loop,
// so the settings, positions and bookmarks are kept. A signal handler may
// do almost nothing, so it only writes a byte to a pipe the event loop
// watches (the way Qt's own documentation shows).

// Catches the two signals from now on; before the application is made, so
// that one sent while the program starts is not lost.
void CatchQuitSignals();

// Closes `window` once one of them has come; again, nothing more.
void CloseOnQuitSignals(QWidget& window);
