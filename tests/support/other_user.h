// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace tessavue::testing {

// Runs `check` in a child process without the rights of root, so that file
// permissions apply even when the suite runs as root (as CI does): as root
// the child becomes the user "nobody"; otherwise it keeps the current user,
// for whom the permissions apply anyway. Returns what `check` returned, or
// false when the child could not run it.
bool runWithoutRootRights(const std::function<bool()>& check);

// Whether that user may run the program at `path`: not where the tree was
// built in a folder only root may enter. A test that runs a program as that
// user skips, saying why, when it may not.
bool otherUserMayRun(const std::string& path);

} // namespace tessavue::testing
