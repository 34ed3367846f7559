// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/folder_lock.h"

#include "files/system_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <thread>

namespace tessavue::files {

// Polls for the lock without blocking, pausing 10 ms between tries, and keeps the descriptor open
// until destruction because the lock lives with it.
FolderLock::FolderLock(const std::string& folder, std::chrono::milliseconds patience) {
    // An empty path would fail to open.
    fd_ = systemCalls().open(folder.empty() ? "." : folder.c_str(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd_ < 0) {
        return;
    }
    const auto until = std::chrono::steady_clock::now() + patience;
    // The try comes before the clock check, so even a patience of zero makes one attempt.
    while (!(held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0) &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        // Closing the folder's descriptor lets the lock go.
        systemCalls().close(fd_);
    }
}

} // namespace tessavue::files
