// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/replace_file.h"

#include "files/file_error.h"
#include "files/staged_file.h"
#include "files/system_calls.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

namespace tessavue::files {
namespace {

namespace fs = std::filesystem;

// The file a chain of symbolic links ends at; nothing for a loop.
std::optional<fs::path> followLinks(fs::path path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (systemCalls().lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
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

void makeFolders(const fs::path& folder) {
    fs::path prefix;
    for (const fs::path& part : folder) {
        prefix /= part;
        systemCalls().mkdir(prefix.c_str(), 0700);
    }
}

// The old file kept under a temporary name while the new ones go in, so
// that a later failure can put it back.
struct Kept {
    int folder = -1;
    std::string target;
    std::string name; // empty: there was no old file
};

void putBack(const std::vector<Kept>& kept, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Kept& old = kept[i];
        if (old.name.empty()) {
            systemCalls().unlinkat(old.folder, old.target.c_str(), 0);
        } else {
            systemCalls().renameat(old.folder, old.name.c_str(), old.folder, old.target.c_str());
        }
    }
}

void dropKept(const std::vector<Kept>& kept) {
    for (const Kept& old : kept) {
        if (!old.name.empty()) {
            systemCalls().unlinkat(old.folder, old.name.c_str(), 0);
        }
    }
}

// Keeps a hard link to each old file; a single file needs none, as its
// rename either happens or not.
int keepOldFiles(const std::vector<std::unique_ptr<StagedFile>>& staged, std::vector<Kept>& kept) {
    for (const auto& file : staged) {
        Kept old{file->folder(), file->target().filename().string(), {}};
        struct stat info {};
        if (staged.size() > 1 && ::fstatat(old.folder, old.target.c_str(), &info, 0) == 0) {
            old.name = temporaryNameFor(old.target);
            if (systemCalls().linkat(old.folder, old.target.c_str(), old.folder, old.name.c_str(),
                                     0) != 0) {
                const int error = errno;
                dropKept(kept);
                return error;
            }
        }
        kept.push_back(std::move(old));
    }
    return 0;
}

void flushFolders(const std::vector<std::unique_ptr<StagedFile>>& staged) {
    // The renames reach the disk with their folders; the new contents are
    // in place already, so a failure here changes nothing for the user.
    for (const auto& file : staged) {
        systemCalls().fsync(file->folder());
    }
}

ReplaceResult stage(const Replacement& file, const ReplaceRules& rules,
                    std::unique_ptr<StagedFile>& staged) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file.path, error);
    const auto target = error ? std::nullopt : followLinks(absolute);
    if (!target) {
        return {ELOOP, file.path};
    }
    if (rules.makeFolders) {
        makeFolders(target->parent_path());
    }
    struct stat info {};
    if (systemCalls().stat(target->c_str(), &info) == 0) {
        // Only a regular file is replaced: the rename would put a plain
        // file in the place of a device, a FIFO or a socket.
        if (const int kind = notRegularErrorOf(info.st_mode); kind != 0) {
            return {kind, file.path};
        }
        // The rename would replace even a file the user may not write.
        if (rules.refuseUnwritable && ::access(target->c_str(), W_OK) != 0) {
            return {EACCES, file.path};
        }
    }
    staged = std::make_unique<StagedFile>(*target);
    int failure = staged->create();
    if (failure == 0) {
        failure = staged->write(file.bytes);
    }
    if (failure == 0) {
        failure = staged->finish();
    }
    if (failure == 0) {
        failure = staged->name();
    }
    return {failure, failure == 0 ? std::string() : file.path};
}

} // namespace

ReplaceResult replaceFiles(const std::vector<Replacement>& files, const ReplaceRules& rules) {
    std::vector<std::unique_ptr<StagedFile>> staged(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (ReplaceResult result = stage(files[i], rules, staged[i]); !result) {
            return result;
        }
    }
    std::vector<Kept> kept;
    if (const int error = keepOldFiles(staged, kept); error != 0) {
        return {error, files.front().path};
    }
    for (std::size_t i = 0; i < staged.size(); ++i) {
        if (const int error = staged[i]->commit(); error != 0) {
            putBack(kept, i);
            dropKept(kept);
            return {error, files[i].path};
        }
    }
    dropKept(kept);
    flushFolders(staged);
    return {};
}

ReplaceResult replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                          const ReplaceRules& rules) {
    return replaceFiles({{path, bytes}}, rules);
}

} // namespace tessavue::files
