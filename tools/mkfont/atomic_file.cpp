/*
 * Puts a run of bytes at a path by way of a temporary file beside it. writeFileAtomically creates
 * the temporary, then writes, finishes and renames it in that order, each step running only when
 * the one before returned 0. Those steps return errno values, which become one exception at the
 * end, and the destructor clears up whatever the failed step left behind.
 */
#include "mkfont/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tessavue::mkfont {
namespace {

[[noreturn]] void failWriting(const std::filesystem::path& path, int error) {
    throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(error));
}

// The temporary file: open until written, removed unless it was renamed.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::filesystem::path& target) {
        // The temporary has to share the target's folder because rename cannot cross file systems.
        // mkstemp replaces the six X's in this buffer, so it cannot be const.
        std::string pattern =
            (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
        fd_ = ::mkstemp(pattern.data());
        if (fd_ < 0) {
            failWriting(target, errno);
        }
        path_ = pattern;
    }
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!renamed_) {
            ::unlink(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Returns 0 or the errno of the first failure.
    int write(std::span<const std::uint8_t> bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t written = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                // A write of 0 bytes sets no errno and would loop for ever, so it counts as EIO.
                return written < 0 ? errno : EIO;
            }
            done += static_cast<std::size_t>(written);
        }
        return 0;
    }

    // mkstemp makes the file private; a glyph file gets the modes any new
    // file would.
    int finish() {
        // The mask can only be read by setting it. With a mask of 022 the file ends up as 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd_, 0666 & ~mask) != 0 || ::fsync(fd_) != 0) {
            return errno;
        }
        const int fd = fd_;
        // Given up before the close, so the destructor cannot close the same number twice.
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

    int renameTo(const std::filesystem::path& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            return errno;
        }
        renamed_ = true;
        return 0;
    }

  private:
    int fd_ = -1;
    std::string path_;
    bool renamed_ = false;
};

} // namespace

void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    TemporaryFile temporary(path);
    int error = temporary.write(bytes);
    if (error == 0) {
        error = temporary.finish();
    }
    if (error == 0) {
        error = temporary.renameTo(path);
    }
    if (error != 0) {
        failWriting(path, error);
    }
}

} // namespace tessavue::mkfont
