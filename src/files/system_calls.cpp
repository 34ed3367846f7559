// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/system_calls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tessavue::files {
namespace {

// Plain functions over the system's calls: open() and openat() take their
// mode as a variadic argument, which a function pointer cannot name.
const SystemCalls Real{
    [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
    [](int folder, const char* path, int flags, mode_t mode) {
        return ::openat(folder, path, flags, mode);
    },
    ::close,
    ::stat,
    ::lstat,
    ::fstat,
    ::read,
    ::pread,
    ::lseek,
    ::write,
    ::fsync,
    ::fchmod,
    ::linkat,
    ::renameat,
    ::unlinkat,
    ::mkdir,
};

} // namespace

SystemCalls& systemCalls() {
    static SystemCalls calls = Real;
    return calls;
}

const SystemCalls& realSystemCalls() {
    return Real;
}

} // namespace tessavue::files
