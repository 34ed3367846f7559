// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tessavue::files {

// The new contents of one file, written and flushed beside it but not yet
// in its place. The file is unnamed (O_TMPFILE) until name() gives it a
// temporary name, so a kill before then leaves nothing behind. Whatever is
// not committed is removed when the object goes.
class StagedFile {
public:
    // `target` is the file to replace, links already followed. Every step
    // returns 0 or the errno of its failure.
    explicit StagedFile(std::filesystem::path target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    int create();
    int write(std::span<const std::uint8_t> bytes);
    // Takes the mode of the file being replaced, flushes and closes.
    int finish();
    // Gives the finished file its temporary name beside the target.
    int name();
    // Renames it over the target.
    int commit();

    const std::filesystem::path& target() const { return target_; }
    int folder() const { return folder_; }

private:
    std::filesystem::path target_;
    std::string targetName_;
    std::string temporaryName_;
    int folder_ = -1;
    int fd_ = -1;
    bool named_ = false;
    bool committed_ = false;
};

// The name of a temporary beside the file `name`:
// ".NAME.tessavue-tmp-" and twelve random letters and digits.
std::string temporaryNameFor(const std::string& name);

// Removes from `folder` the temporaries that an earlier, killed run left for
// the file `name`: files named as temporaryNameFor names them that are
// regular files of this user, unchanged for a minute at least (a younger one
// may be another run's at work). No other file is ever removed.
void removeStaleTemporaries(int folder, const std::string& name);

} // namespace tessavue::files
