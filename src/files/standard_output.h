// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tessavue::files {

// Flushes and closes standard output, so that output lost on the way (a
// full disk, a closed pipe) is not taken for success: a failure is told on
// standard error as "PROGRAM: cannot write to standard output: REASON".
// Returns whether everything written arrived.
bool closeStandardOutput(const char* program);

} // namespace tessavue::files
