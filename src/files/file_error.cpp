// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_error.h"

#include "base/run_time_error.h"

#include <cerrno>
#include <cstring>

namespace tessavue::files {

std::string describeError(int error) {
    return error == NotARegularFile ? "it is not a regular file" : std::strerror(error);
}

void throwFileError(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        throw RunTimeError(errors::FileNotFound);
    case EACCES:
    case EPERM:
    case EISDIR:
        throw RunTimeError(errors::FileAccessDenied);
    default:
        throw RunTimeError(std::strerror(errorNumber));
    }
}

} // namespace tessavue::files
