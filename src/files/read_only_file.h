// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tessavue::files {

// A file opened for reading only, closed on every way out. The viewer never
// writes what it shows, so a write-protected file or folder still opens.
// Raises RunTimeError as throwFileError does when the file cannot be opened.
// Everything is read from the one descriptor, so a file replaced under its
// name while it is read is still read whole, as it was when it was opened.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // The size of a regular file as the system reports it (procfs and sysfs
    // report 0 or a page for what they hold); anything else (FIFO, device,
    // folder) would hang or read forever, so it raises "File access denied".
    std::int64_t regularFileSize() const;

    struct ReadResult {
        std::size_t bytes = 0;
        int error = 0; // errno of a failed read, else 0
    };
    // Reads up to `size` bytes, looping over the short reads that POSIX
    // allows; stops at the end of the file or at the first error.
    ReadResult readUpTo(std::uint8_t* into, std::size_t size) const;
    // The same from `offset` on, wherever the last read left off; safe from
    // several threads at once. Once `stop` is set no more reads are made:
    // what came so far is the result.
    ReadResult readAt(std::int64_t offset, std::uint8_t* into, std::size_t size,
                      const std::atomic<bool>* stop = nullptr) const;
    // The next readUpTo starts at `offset`. Raises as throwFileError does.
    void seekTo(std::int64_t offset) const;

private:
    // Where the last read left off when `offset` is negative, else from it.
    ReadResult readFrom(std::int64_t offset, std::uint8_t* into, std::size_t size,
                        const std::atomic<bool>* stop = nullptr) const;

    int fd_ = -1;
};

} // namespace tessavue::files
