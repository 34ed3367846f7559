// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/file_lookup.h"

#include <string>
#include <string_view>

namespace tessavue {

// Makes `bytes` the contents of the profile at `path` without ever leaving
// it half-written (see files::replaceFile): a symbolic link is followed to
// the file it names, the old file's mode is kept, missing folders are made
// (private to the user), and a profile the user may not write is not
// replaced. Returns false on any failure, with the old file untouched and
// no temporary file left.
bool replaceFileContents(const std::string& path, std::string_view bytes);

} // namespace tessavue
