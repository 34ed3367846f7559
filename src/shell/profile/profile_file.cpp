#include "profile/profile_file.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace tessavue {
namespace {

namespace fs = std::filesystem;

// Closes the descriptor on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, reporting whether the system accepted the last writes.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// The file a chain of symbolic links ends at; nothing for a loop.
std::optional<fs::path> followLinks(fs::path path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            return std::nullopt;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

// Makes the folder and any missing folders above it, as the settings
// folders of a user should be: readable by that user alone.
void makeFolders(const fs::path& folder) {
    fs::path prefix;
    for (const fs::path& part : folder) {
        prefix /= part;
        ::mkdir(prefix.c_str(), 0700);
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new file beside `target`, named after it and hidden. Its mode is the
// system's default for new files, so a new profile gets the user's umask.
int createSibling(const fs::path& target, fs::path& created) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = target.parent_path() /
                  ("." + target.filename().string() + "." + std::to_string(random() % 1000000));
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

bool writeThenRename(const fs::path& target, std::string_view bytes) {
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    // The rename would replace even a profile the user may not write, such
    // as one made read-only to keep its settings: that one stays as it is.
    if (replacing && ::access(target.c_str(), W_OK) != 0) {
        return false;
    }
    fs::path temporary;
    Descriptor file(createSibling(target, temporary));
    if (!file.valid()) {
        return false;
    }
    const bool written = writeAll(file.get(), bytes) &&
                         (!replacing || ::fchmod(file.get(), old.st_mode & 07777) == 0) &&
                         ::fsync(file.get()) == 0;
    if (!file.close() || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder; the new contents
    // are in place already, so a failure here changes nothing for the user.
    Descriptor folder(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) {
        ::fsync(folder.get());
    }
    return true;
}

} // namespace

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    // O_NONBLOCK: a FIFO in the profile's place must not hang the start.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat info {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    std::string bytes;
    char block[8192];
    for (;;) {
        const ssize_t got = ::read(file.get(), block, sizeof block);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(block, static_cast<std::size_t>(got));
    }
}

bool replaceFileContents(const std::string& path, std::string_view bytes) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    const auto target = error ? std::nullopt : followLinks(absolute);
    if (!target) {
        return false;
    }
    makeFolders(target->parent_path());
    return writeThenRename(*target, bytes);
}

} // namespace tessavue
