// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace tessavue::testing {

struct ProgramResult {
    int status = -1; // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs `program` with `args`, standard input empty, and collects what it
// writes and its exit status.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args);

} // namespace tessavue::testing
