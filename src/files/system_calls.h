// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace tessavue::files {

// The system calls through which the file layer reaches the disk. Every
// file that the programs read or write goes through these, so a test can
// replace one of them to make the system fail in the way it wants to see
// handled (an I/O error at a lookup, a write that takes nothing, a file
// replaced between two steps).
struct SystemCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    int (*openat)(int folder, const char* path, int flags, mode_t mode);
    int (*close)(int fd);
    int (*stat)(const char* path, struct stat* info);
    int (*lstat)(const char* path, struct stat* info);
    int (*fstat)(int fd, struct stat* info);
    ssize_t (*read)(int fd, void* into, std::size_t size);
    ssize_t (*pread)(int fd, void* into, std::size_t size, off_t offset);
    off_t (*lseek)(int fd, off_t offset, int whence);
    ssize_t (*write)(int fd, const void* from, std::size_t size);
    int (*fsync)(int fd);
    int (*fchmod)(int fd, mode_t mode);
    int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
    int (*renameat)(int fromFolder, const char* from, int toFolder, const char* to);
    int (*unlinkat)(int folder, const char* path, int flags);
    int (*mkdir)(const char* path, mode_t mode);
};

// The calls in use; the system's own unless a test has replaced some.
SystemCalls& systemCalls();

// The system's own calls, for a test to restore or to call through to.
const SystemCalls& realSystemCalls();

} // namespace tessavue::files
