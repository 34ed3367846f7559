// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_lookup.h"

#include "files/system_calls.h"

#include <cerrno>
#include <fcntl.h>

namespace tessavue::files {
namespace {

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            systemCalls().close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

Lookup lookUp(const std::string& path) {
    struct stat info {};
    if (systemCalls().stat(path.c_str(), &info) == 0) {
        return {Lookup::State::Found, 0};
    }
    // ENOTDIR: a file stands where a folder of the path should be, so
    // nothing can be there.
    if (errno == ENOENT || errno == ENOTDIR) {
        return {Lookup::State::Missing, 0};
    }
    return {Lookup::State::Unknown, errno};
}

WholeFile readWholeFile(const std::string& path) {
    WholeFile result;
    // O_NONBLOCK: a FIFO in the file's place must not hang the program.
    const Descriptor file(
        systemCalls().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0));
    struct stat info {};
    if (file.get() < 0 || systemCalls().fstat(file.get(), &info) != 0) {
        result.error = errno;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = NotARegularFile;
        return result;
    }
    char block[65536];
    for (;;) {
        const ssize_t got = systemCalls().read(file.get(), block, sizeof block);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.error = errno;
            result.bytes.clear();
            return result;
        }
        if (got == 0) {
            return result;
        }
        result.bytes.append(block, static_cast<std::size_t>(got));
    }
}

} // namespace tessavue::files
