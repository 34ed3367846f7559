// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tessavue::files {

// Raises the run-time error for a failed system call on a file: "File not
// found" and "File access denied" for the conditions they name, the system's
// own text for anything else.
[[noreturn]] void throwFileError(int errorNumber);

// Errors of our own beside the errno values: a folder, FIFO, device or
// socket where a regular file was wanted, said in general or by its kind.
inline constexpr int NotARegularFile = -1;
inline constexpr int IsAFolder = -2;
inline constexpr int IsADevice = -3;
inline constexpr int IsAFifo = -4;
inline constexpr int IsASocket = -5;

// The error of our own for a file of `mode` that is not a regular file; 0
// for a regular file.
int notRegularErrorOf(unsigned mode);

// The system's words for `error` (an errno or an error of ours above), for
// the messages that name the reason a file could not be used.
std::string describeError(int error);

} // namespace tessavue::files
