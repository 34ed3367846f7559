// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QApplication;

// The program: answers --help and --version on the command line, otherwise
// makes the application and the main window, opens the FILE the command line
// names and runs until the window is closed. Returns the exit status: 1 when
// start-up found no glyph files, 2 for a command line it cannot follow.
// `beforeWindow` runs once the application exists, before the window is made
// (the start-up benchmark watches the first paint from there).
int RunTessavue(int argc, char** argv, const std::function<void(QApplication&)>& beforeWindow = {});
