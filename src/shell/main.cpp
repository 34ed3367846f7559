// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_tessavue.h"

// Hands the arguments on; RunTessavue's result is the exit status.
int main(int argc, char* argv[]) {
    return RunTessavue(argc, argv);
}
