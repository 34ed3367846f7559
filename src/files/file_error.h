// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tessavue::files {

// Raises the run-time error for a failed system call on a file: "File not
// found" and "File access denied" for the conditions they name, the system's
// own text for anything else.
[[noreturn]] void throwFileError(int errorNumber);

} // namespace tessavue::files
