// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tessavue::files {

// Raises the run-time error for a failed system call on a file: "File not
// found" and "File access denied" for the conditions they name, the system's
// own text for anything else.
[[noreturn]] void throwFileError(int errorNumber);

// An error of our own beside the errno values: a folder, FIFO or device
// where a regular file was wanted.
inline constexpr int NotARegularFile = -1;

// The system's words for `error` (an errno or NotARegularFile), for the
// messages that name the reason a file could not be used.
std::string describeError(int error);

} // namespace tessavue::files
