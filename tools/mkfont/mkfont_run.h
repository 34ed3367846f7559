// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tessavue::mkfont {

// The whole program: reads the arguments after the program name, makes the
// chosen glyph files and reports on `out`, errors on `err`. Returns the exit
// status: 0 done, 1 failed, 2 command line refused.
int runMkfont(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tessavue::mkfont
