// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace tessavue::testing {

// Runs `body` in a child process of its own, without the rights of root (see
// other_user.h), inside a QApplication made there: the permission cases then
// hold even when the suite runs as root, and every test starts from a fresh
// application. Built with LeakSanitizer, the child is checked for leaks once
// the application is gone. Returns whether the child met every expectation;
// its failures are printed as it meets them.
bool inViewerProcess(const std::function<void()>& body);

} // namespace tessavue::testing
