// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>

namespace tessavue::files {

// An exclusive lock on a folder (flock on the folder itself, so no file is
// left for it), held while a file in it is read, changed and replaced, so
// that two runs doing so at once take turns instead of the later one
// writing over what the earlier wrote. Only runs that lock take turns. A
// folder that is not there, or not locked within `patience`, is gone on
// without the lock: a write is never kept from happening by it.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder,
                        std::chrono::milliseconds patience = std::chrono::seconds(2));
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

} // namespace tessavue::files
