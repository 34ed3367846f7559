#include "files/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace tessavue::files {

bool closeStandardOutput(const char* program) {
    errno = 0;
    std::cout.flush();
    bool written = static_cast<bool>(std::cout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        written = false;
    }
    int error = errno;
    if (std::fclose(stdout) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program,
                     std::strerror(error != 0 ? error : EIO));
    }
    return written;
}

} // namespace tessavue::files
