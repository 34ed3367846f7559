// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/staged_file.h"

#include "files/system_calls.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace tessavue::files {
namespace {

// A temporary is ".NAME" + Marker + RandomLength letters and digits: a name
// no user file plausibly has, so that no other file is ever taken for one.
constexpr std::string_view Marker = ".tessavue-tmp-";
constexpr std::size_t RandomLength = 12;
// A temporary younger than this may be another run's at work: left alone.
constexpr std::chrono::seconds StaleAfter{60};

std::string randomLetters() {
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string letters(RandomLength, ' ');
    for (char& letter : letters) {
        letter = Letters[pick(random)];
    }
    return letters;
}

bool allOf(std::string_view text, int (*test)(int)) {
    return std::all_of(text.begin(), text.end(), [test](unsigned char c) { return test(c) != 0; });
}

// Whether `entry` is named as a temporary of ours for `name`.
bool isOurTemporary(std::string_view entry, const std::string& name) {
    const std::string prefix = "." + name + std::string(Marker);
    if (!entry.starts_with(prefix)) {
        return false;
    }
    const std::string_view letters = entry.substr(prefix.size());
    return letters.size() == RandomLength && allOf(letters, isalnum);
}

// Whether a file of that name was left behind: a regular file of this user,
// not changed for a while.
bool isLeftBehind(const struct stat& info) {
    const auto now = std::chrono::system_clock::now();
    const auto changed = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && now - changed >= StaleAfter;
}

} // namespace

std::string temporaryNameFor(const std::string& name) {
    return "." + name + std::string(Marker) + randomLetters();
}

void removeStaleTemporaries(int folder, const std::string& name) {
    const int listing = systemCalls().openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (listing < 0) {
        return;
    }
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        systemCalls().close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        struct stat info {};
        if (isOurTemporary(entry->d_name, name) &&
            ::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            isLeftBehind(info)) {
            systemCalls().unlinkat(folder, entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

StagedFile::StagedFile(std::filesystem::path target)
    : target_(std::move(target)), targetName_(target_.filename().string()) {}

StagedFile::~StagedFile() {
    if (fd_ >= 0) {
        systemCalls().close(fd_);
    }
    if (named_ && !committed_) {
        systemCalls().unlinkat(folder_, temporaryName_.c_str(), 0);
    }
    if (folder_ >= 0) {
        systemCalls().close(folder_);
    }
}

int StagedFile::create() {
    const std::filesystem::path parent =
        target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
    folder_ = systemCalls().open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder_ < 0) {
        return errno;
    }
    removeStaleTemporaries(folder_, targetName_);
    // The mode is the system's default for new files: the user's umask.
    fd_ = systemCalls().openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
        return 0;
    }
    // File systems without unnamed files get a named one at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryName_ = temporaryNameFor(targetName_);
        fd_ = systemCalls().openat(folder_, temporaryName_.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            named_ = true;
            return 0;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

int StagedFile::write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = systemCalls().write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write that takes nothing would be asked again for ever; some
        // file systems answer a full disk that way.
        if (written <= 0) {
            return written < 0 ? errno : EIO;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

int StagedFile::finish() {
    struct stat old {};
    if (::fstatat(folder_, targetName_.c_str(), &old, 0) == 0 &&
        systemCalls().fchmod(fd_, old.st_mode & 07777) != 0) {
        return errno;
    }
    if (systemCalls().fsync(fd_) != 0) {
        return errno;
    }
    return 0;
}

int StagedFile::name() {
    if (!named_) {
        // An unnamed file is linked in through its descriptor's entry in
        // /proc, which needs no more rights than the folder's.
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; !named_; ++attempt) {
            temporaryName_ = temporaryNameFor(targetName_);
            if (systemCalls().linkat(AT_FDCWD, self.c_str(), folder_, temporaryName_.c_str(),
                                     AT_SYMLINK_FOLLOW) == 0) {
                named_ = true;
            } else if (errno != EEXIST || attempt == 100) {
                return errno;
            }
        }
    }
    const int fd = fd_;
    fd_ = -1;
    return systemCalls().close(fd) == 0 ? 0 : errno;
}

int StagedFile::commit() {
    if (systemCalls().renameat(folder_, temporaryName_.c_str(), folder_, targetName_.c_str()) !=
        0) {
        return errno;
    }
    committed_ = true;
    return 0;
}

} // namespace tessavue::files
