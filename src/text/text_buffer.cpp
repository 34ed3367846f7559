#include "text/text_buffer.h"

#include "text/file_error.h"
#include "text/run_time_error.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace tessavue {
namespace {

// Closes the descriptor on every way out.
class FileHandle {
public:
    explicit FileHandle(const std::string& path) {
        // Read-only: the viewer never writes the text. O_NONBLOCK keeps the
        // open of a FIFO from waiting for a writer; the file type is checked
        // right after.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd_ < 0) {
            throwFileError(errno);
        }
    }
    ~FileHandle() { ::close(fd_); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int fd() const { return fd_; }

    // The size of a regular file; anything else (FIFO, device, folder) would
    // hang or read forever, so it is refused.
    std::int64_t regularFileSize() const {
        struct stat info {};
        if (::fstat(fd_, &info) != 0) {
            throwFileError(errno);
        }
        if (!S_ISREG(info.st_mode)) {
            throw RunTimeError(errors::FileAccessDenied);
        }
        return info.st_size;
    }

private:
    int fd_ = -1;
};

// Reads exactly `size` bytes, looping over the short reads that POSIX allows.
void readWhole(const FileHandle& file, std::uint8_t* into, std::int32_t size) {
    std::int64_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(file.fd(), into + done, static_cast<std::size_t>(size - done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwFileError(errno);
        }
        if (got == 0) {
            throw RunTimeError(errors::ReadBeyondEnd);
        }
        done += got;
    }
}

} // namespace

std::int64_t systemAvailableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::int64_t kibibytes = 0;
    std::string unit;
    while (meminfo >> key >> kibibytes >> unit) {
        if (key == "MemAvailable:") {
            return kibibytes * 1024;
        }
    }
    return -1;
}

LoadReport LoadTextFile(Document& doc, const std::string& path,
                        const MemoryProbe& availableMemory) {
    if (doc.LineCount > 0) {
        doc.discardLines();
    }
    doc.discardText();
    doc.FileName = path;

    std::int64_t fileSize = 0;
    {
        const FileHandle sizing(path);
        fileSize = sizing.regularFileSize();
    }
    const FileHandle reading(path);
    // The name may point at something else by now; it must still be a file.
    reading.regularFileSize();

    LoadReport report;
    std::int64_t size = std::min<std::int64_t>(fileSize, std::numeric_limits<std::int32_t>::max());
    const std::int64_t available = availableMemory ? availableMemory() : -1;
    if (available >= 0 && available < size) {
        size = available;
    }
    report.cut = size < fileSize;
    report.TextSize = static_cast<std::int32_t>(size);

    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow)
                                               std::uint8_t[static_cast<std::size_t>(size)]);
    if (!buffer) {
        throw RunTimeError(errors::OutOfMemory);
    }
    readWhole(reading, buffer.get(), report.TextSize);
    doc.TextBuffer = std::move(buffer);
    doc.TextSize = report.TextSize;
    return report;
}

std::string shortageMessage(std::int32_t textSize) {
    return "Not enough memory available, only " + std::to_string(textSize) + " bytes allocated!";
}

} // namespace tessavue
