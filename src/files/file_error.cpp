// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_error.h"

#include "base/run_time_error.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace tessavue::files {

// Turns file modes and error numbers into words for the user, with negative codes for the kinds
// that are not regular files so that they cannot collide with the positive errno values.
int notRegularErrorOf(unsigned mode) {
    if (S_ISREG(mode)) {
        return 0;
    }
    if (S_ISDIR(mode)) {
        return IsAFolder;
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return IsADevice;
    }
    if (S_ISFIFO(mode)) {
        return IsAFifo;
    }
    return S_ISSOCK(mode) ? IsASocket : NotARegularFile;
}

std::string describeError(int error) {
    // Our own codes are picked out first, since strerror has no words for them.
    switch (error) {
    case NotARegularFile:
        return "it is not a regular file";
    case IsAFolder:
        return "it is a folder, not a regular file";
    case IsADevice:
        return "it is a device, not a regular file";
    case IsAFifo:
        return "it is a FIFO, not a regular file";
    case IsASocket:
        return "it is a socket, not a regular file";
    default:
        return std::strerror(error);
    }
}

void throwFileError(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
    // ENOTDIR comes from a path such as notes.txt/page where notes.txt is a file, so nothing can
    // exist there.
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
