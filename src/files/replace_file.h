// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessavue::files {

// How a file is replaced beyond the common rules below.
struct ReplaceRules {
    // An existing file that the user may not write (a profile made read-only
    // to keep it as it is) is refused with EACCES instead of replaced.
    bool refuseUnwritable = false;
    // Missing folders above the file are made, readable by the user alone.
    bool makeFolders = false;
};

struct Replacement {
    std::string path;
    std::span<const std::uint8_t> bytes;
};

// Why a replacement failed: the errno of the first failure and the file it
// concerned; error 0 means every file was replaced.
struct ReplaceResult {
    int error = 0;
    std::string path;
    explicit operator bool() const { return error == 0; }
};

// Makes each file hold its new bytes so that it is never seen half-written,
// and replaces the files together: all of them or none. A symbolic link is
// followed to the file it names; a name that is no regular file (a folder,
// device, FIFO or socket) is refused with the error of its kind
// (file_error.h), and nothing is written. The bytes go to a new file in the same
// folder, unnamed while it is written where the file system allows, every
// write checked and flushed to disk; it takes the old file's mode (a new
// file gets the user's umask) and is then renamed over the old one, and
// the folder is flushed. On any failure the old files are as they were and
// no new file is left. Temporary files that an earlier run left behind
// when it was killed are removed on the way.
ReplaceResult replaceFiles(const std::vector<Replacement>& files, const ReplaceRules& rules = {});

// One file, as replaceFiles.
ReplaceResult replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                          const ReplaceRules& rules = {});

} // namespace tessavue::files
