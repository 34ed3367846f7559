/*
 * Holds one read-only descriptor from construction to destruction; the size and the bytes both
 * come from it, so a file replaced under its path meanwhile cannot mix the two.
 */
#include "text/read_only_file.h"

#include "text/file_error.h"
#include "text/run_time_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessavue {

ReadOnlyFile::ReadOnlyFile(const std::string& path) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; callers
    // check the file type right after.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) {
        throwFileError(errno);
    }
}

ReadOnlyFile::~ReadOnlyFile() {
    ::close(fd_);
}

std::int64_t ReadOnlyFile::regularFileSize() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        throwFileError(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        throw RunTimeError(errors::FileAccessDenied);
    }
    return info.st_size;
}

ReadOnlyFile::ReadResult ReadOnlyFile::readUpTo(std::uint8_t* into, std::size_t size) const {
    ReadResult result;
    while (result.bytes < size) {
        // One read may return less than asked, so the loop goes on until the buffer is full or the
        // file ends.
        const ssize_t got = ::read(fd_, into + result.bytes, size - result.bytes);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Returned rather than raised, so the caller still learns how many bytes came before
            // the failure.
            result.error = errno;
            break;
        }
        if (got == 0) {
            break;
        }
        result.bytes += static_cast<std::size_t>(got);
    }
    return result;
}

} // namespace tessavue
