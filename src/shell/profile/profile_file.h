#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessavue {

// Whether anything exists at `path`, following symbolic links.
bool fileExists(const std::string& path);

// The whole contents of the regular file at `path`; nothing when it is
// missing, not a regular file, or cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

// Makes `bytes` the contents of the file at `path` without ever leaving it
// half-written: the bytes go to a new file in the same folder, every write
// checked and flushed to disk, which is then renamed over the old one. A
// symbolic link is followed to the file it names, the old file's mode is
// kept, and missing folders are made (private to the user). A file the user
// may not write is not replaced. Returns false on any failure, with the old
// file untouched and no temporary file left.
bool replaceFileContents(const std::string& path, std::string_view bytes);

} // namespace tessavue
