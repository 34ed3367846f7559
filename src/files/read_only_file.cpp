// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/read_only_file.h"

#include "base/run_time_error.h"
#include "files/file_error.h"
#include "files/system_calls.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tessavue::files {

// Opens one descriptor in the constructor and keeps it until the destructor closes it; the size
// check, the seek and the reads in between all go through it. Both public reads end in readFrom,
// where a negative offset selects read, which moves the descriptor's position, and any other
// selects pread, which leaves it alone. So seekTo steers readUpTo but not readAt. Opening, sizing
// and seeking raise on failure, while reads hand back an errno beside the bytes that came before
// it.
ReadOnlyFile::ReadOnlyFile(const std::string& path) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; callers
    // check the file type right after.
    fd_ = systemCalls().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
    if (fd_ < 0) {
        throwFileError(errno);
    }
}

ReadOnlyFile::~ReadOnlyFile() {
    // A constructor that throws gets no destructor call, so fd_ came from a successful open.
    systemCalls().close(fd_);
}

std::int64_t ReadOnlyFile::regularFileSize() const {
    struct stat info {};
    if (systemCalls().fstat(fd_, &info) != 0) {
        throwFileError(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        throw RunTimeError(errors::FileAccessDenied);
    }
    return info.st_size;
}

ReadOnlyFile::ReadResult ReadOnlyFile::readUpTo(std::uint8_t* into, std::size_t size) const {
    return readFrom(-1, into, size);
}

ReadOnlyFile::ReadResult ReadOnlyFile::readAt(std::int64_t offset, std::uint8_t* into,
                                              std::size_t size,
                                              const std::atomic<bool>* stop) const {
    return readFrom(offset, into, size, stop);
}

void ReadOnlyFile::seekTo(std::int64_t offset) const {
    if (systemCalls().lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
        throwFileError(errno);
    }
}

ReadOnlyFile::ReadResult ReadOnlyFile::readFrom(std::int64_t offset, std::uint8_t* into,
                                                std::size_t size,
                                                const std::atomic<bool>* stop) const {
    ReadResult result;
    while (result.bytes < size && (stop == nullptr || !stop->load())) {
        void* to = into + result.bytes;
        // With offset 100 and size 10, a first read of 4 bytes leaves 6, and the next pread starts
        // at 104.
        const std::size_t left = size - result.bytes;
        const ssize_t got =
            offset < 0 ? systemCalls().read(fd_, to, left)
                       : systemCalls().pread(
                             fd_, to, left,
                             static_cast<off_t>(offset + static_cast<std::int64_t>(result.bytes)));
        if (got < 0) {
            // The retry passes the loop condition again, so a set stop ends it there.
            if (errno == EINTR) {
                continue;
            }
            result.error = errno;
            break;
        }
        // End of file gives a short count with error 0, as a set stop does.
        if (got == 0) {
            break;
        }
        result.bytes += static_cast<std::size_t>(got);
    }
    return result;
}

} // namespace tessavue::files
