#include "glyphs/fonts.h"
#include "text/file_error.h"
#include "text/run_time_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace tessavue {
namespace {

constexpr std::size_t FontBytes =
    static_cast<std::size_t>(GlyphTable::GlyphCount) * GlyphTable::GlyphBytes;

// Closes the descriptor on every way out.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const std::string& path) {
        // Read-only, so that a write-protected file or folder still loads.
        // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the
        // file type is checked right after.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd_ < 0) {
            throwFileError(errno);
        }
        struct stat info {};
        if (::fstat(fd_, &info) != 0) {
            const int error = errno;
            ::close(fd_);
            throwFileError(error);
        }
        if (!S_ISREG(info.st_mode)) {
            ::close(fd_);
            throw RunTimeError(errors::FileAccessDenied);
        }
    }
    ~ReadOnlyFile() { ::close(fd_); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    int fd() const { return fd_; }

  private:
    int fd_ = -1;
};

struct ReadResult {
    std::size_t bytes = 0;
    int error = 0;
};

// Reads up to `size` bytes, looping over the short reads that POSIX allows;
// stops at the end of the file or at the first error.
ReadResult readUpTo(const ReadOnlyFile& file, std::uint8_t* into, std::size_t size) {
    ReadResult result;
    while (result.bytes < size) {
        const ssize_t got = ::read(file.fd(), into + result.bytes, size - result.bytes);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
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

} // namespace

void LoadFont(const FontFiles& fonts, bool FontSimp, GlyphTable& table) {
    const ReadOnlyFile file(FontPath(fonts, FontSimp));
    // Read into a staging block first: a record that is only partly there
    // must not damage the glyph it would have replaced. Exactly 7426
    // records are asked for, so nothing after them is ever read.
    const auto staging = std::make_unique<std::uint8_t[]>(FontBytes);
    const ReadResult read = readUpTo(file, staging.get(), FontBytes);
    const std::size_t fullRecords = read.bytes / GlyphTable::GlyphBytes;
    std::memcpy(table.bytes(), staging.get(), fullRecords * GlyphTable::GlyphBytes);
    if (read.error != 0) {
        throwFileError(read.error);
    }
    if (read.bytes < FontBytes) {
        throw RunTimeError(errors::ReadBeyondEnd);
    }
}

} // namespace tessavue
