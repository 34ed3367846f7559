// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/standard_output.h"
#include "mkfont/mkfont_run.h"

#include <iostream>

// Runs the tool and returns its status, except that a false closeStandardOutput turns a status of
// 0 into 1.
int main(int argc, char** argv) {
    const int status = tessavue::mkfont::runMkfont({argv + 1, argv + argc}, std::cout, std::cerr);
    if (!tessavue::files::closeStandardOutput("tessavue-mkfont")) {
        return status == 0 ? 1 : status;
    }
    return status;
}
