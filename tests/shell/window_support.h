// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real main window as the tests start and drive it.
#include <memory>

class QScrollBar;
class TForm1;

namespace tessavue::testing {

// Makes the main window, as the program does, and shows it unless start-up
// ended it.
std::unique_ptr<TForm1> startViewer();

// Runs the menu command named `action`.
void trigger(TForm1& window, const char* action);

QScrollBar& scrollBar(TForm1& window);

} // namespace tessavue::testing
