// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace tessavue::testing {

// Runs `check` in a child process without the rights of root, so that file
// permissions apply even when the suite runs as root (as CI does): as root
// the child becomes the user "nobody"; otherwise it keeps the current user,
// for whom the permissions apply anyway. Returns what `check` returned, or
// false when the child could not run it.
bool runWithoutRootRights(const std::function<bool()>& check);

} // namespace tessavue::testing
