// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace tessavue::files {

bool closeStandardOutput(const char* program) {
    // A write that failed earlier leaves its mark on the streams, not its
    // reason: the reason is told only when it is known.
    int error = 0;
    std::cout.flush();
    bool written = static_cast<bool>(std::cout) && std::ferror(stdout) == 0;
    if (std::fflush(stdout) != 0) {
        written = false;
        error = errno;
    }
    if (std::fclose(stdout) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written && error != 0) {
        std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program,
                     std::strerror(error));
    } else if (!written) {
        std::fprintf(stderr, "%s: cannot write to standard output\n", program);
    }
    return written;
}

} // namespace tessavue::files
