// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/text_buffer.h"

#include "base/run_time_error.h"
#include "files/file_error.h"
#include "files/read_only_file.h"
#include "text/run_in_pieces.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tessavue {
namespace {

using files::ReadOnlyFile;

// A large text is read into memory that has never been touched, one page
// fault a page. Where the system offers huge pages on request, asking for
// them over the block takes most of those faults away; the memory and its
// contents are the same either way.
void askForHugePages(std::uint8_t* bytes, std::int64_t size) {
    constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
    const auto first = (reinterpret_cast<std::uintptr_t>(bytes) + HugePage - 1) & ~(HugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(bytes) + static_cast<std::uintptr_t>(size)) &
                     ~(HugePage - 1);
    if (end > first) {
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
}

// A block of bytes that can grow, for a file that holds more than the
// system said it would (procfs and sysfs report 0 or a page).
struct Block {
    std::shared_ptr<std::uint8_t[]> bytes;
    std::int64_t room = 0;
    std::int64_t used = 0;

    bool allocate(std::int64_t size) {
        std::uint8_t* made = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)];
        if (made == nullptr) {
            return false;
        }
        std::shared_ptr<std::uint8_t[]> larger(made);
        askForHugePages(larger.get(), size);
        if (used > 0) {
            std::memcpy(larger.get(), bytes.get(), static_cast<std::size_t>(used));
        }
        bytes = std::move(larger);
        room = size;
        return true;
    }

    // Reads into the free room, `most` bytes at most; returns how much came.
    std::size_t readFrom(const ReadOnlyFile& file,
                         std::int64_t most = std::numeric_limits<std::int64_t>::max()) {
        const auto read = file.readUpTo(bytes.get() + used,
                                        static_cast<std::size_t>(std::min(room - used, most)));
        // What came before a failed read is kept: a text read in parts
        // ends with it.
        used += static_cast<std::int64_t>(read.bytes);
        if (read.error != 0) {
            files::throwFileError(read.error);
        }
        return read.bytes;
    }
};

// Reads what lies past the reported size, growing the block up to `limit`
// bytes; a file that ends where it said costs one read of nothing. Returns
// true when the file held more than the limit allowed.
bool readPastReportedSize(const ReadOnlyFile& file, Block& block, std::int64_t limit) {
    std::uint8_t next = 0;
    while (file.readUpTo(&next, 1).bytes == 1) {
        if (block.used == limit) {
            return true;
        }
        const std::int64_t wanted =
            std::min(limit, std::max<std::int64_t>(block.room * 2, 64 * 1024));
        if (!block.allocate(wanted)) {
            throw RunTimeError(errors::OutOfMemory);
        }
        block.bytes[static_cast<std::size_t>(block.used++)] = next;
        block.readFrom(file);
        if (block.used < block.room) {
            return false;
        }
    }
    return false;
}

[[noreturn]] void refuseCut(const LoadReport& report, const LoadLimits& limits) {
    if (report.overLimit) {
        throw RunTimeError(tooLargeMessage(limits.largest));
    }
    throw std::bad_alloc();
}

} // namespace

struct TextReader::Reading {
    // The size and the bytes come from one descriptor: a file replaced
    // under its name in between must not be read with another file's size.
    explicit Reading(const std::string& path) : file(path) {}
    ReadOnlyFile file;
    Block block;
    std::int64_t limit = 0;
    // The bytes before this were given back (releaseBefore).
    std::int64_t released = 0;
};

TextReader::TextReader(const std::string& path, const MemoryProbe& availableMemory,
                       const LoadLimits& limits)
    : reading_(std::make_unique<Reading>(path)), limits_(limits) {
    const std::int64_t fileSize = reading_->file.regularFileSize();
    std::int64_t limit = limits.largest;
    const std::int64_t available = availableMemory ? availableMemory() : -1;
    if (available >= 0) {
        limit = std::min(limit, available);
    }
    reading_->limit = limit;
    report_.cut = fileSize > limit;
    report_.overLimit = fileSize > limits.largest;
    if (report_.cut && limits.refuseCut) {
        refuseCut(report_, limits);
    }
    if (!reading_->block.allocate(std::min(fileSize, limit))) {
        if (limits.refuseCut) {
            throw std::bad_alloc();
        }
        throw RunTimeError(errors::OutOfMemory);
    }
}

TextReader::~TextReader() = default;

bool TextReader::readMore(std::int64_t most) {
    if (whole_) {
        return false;
    }
    Block& block = reading_->block;
    const std::int64_t asked = std::min(block.room - block.used, most);
    const std::size_t came = block.readFrom(reading_->file, asked);
    if (static_cast<std::int64_t>(came) == asked && block.used < block.room) {
        return true;
    }
    // A file holds what it holds: less than its reported size when it
    // shrank as it was read, more when the system does not know its size.
    if (block.used == block.room && !report_.cut) {
        report_.cut = readPastReportedSize(reading_->file, block, reading_->limit);
        report_.overLimit = report_.cut && block.used == limits_.largest;
        if (report_.cut && limits_.refuseCut) {
            refuseCut(report_, limits_);
        }
    }
    report_.TextSize = static_cast<std::int32_t>(block.used);
    whole_ = true;
    return false;
}

void TextReader::readAtOnce(std::int64_t most, const std::atomic<bool>* cancel, int threads) {
    // Below this a file is read faster by one thread than split.
    constexpr std::int64_t Slice = 1024 * 1024;
    Block& block = reading_->block;
    const std::int64_t end = block.used + std::min(most, block.room - block.used);
    if (whole_ || end - block.used < 2 * Slice) {
        return;
    }
    const std::int64_t from = block.used;
    const std::size_t slices = static_cast<std::size_t>((end - from + Slice - 1) / Slice);
    std::vector<ReadOnlyFile::ReadResult> got(slices);
    // Where slice i starts, and how many bytes it asks for.
    const auto slice = [&](std::size_t i) {
        const std::int64_t at = from + static_cast<std::int64_t>(i) * Slice;
        return std::pair{at, static_cast<std::size_t>(std::min(Slice, end - at))};
    };
    const auto readers = static_cast<std::size_t>(
        threads > 0 ? threads
                    : static_cast<int>(std::max(1U, std::thread::hardware_concurrency())));
    RunInPieces(slices, readers, [&](std::size_t i) {
        const auto [at, size] = slice(i);
        got[i] = reading_->file.readAt(at, block.bytes.get() + at, size, cancel);
    });
    // The bytes that came without a gap: a short slice (the file shrank as
    // it was read, or the reading was cancelled) or a failed one ends them.
    for (std::size_t i = 0; i < slices; ++i) {
        block.used += static_cast<std::int64_t>(got[i].bytes);
        if (got[i].error != 0) {
            reading_->file.seekTo(block.used);
            files::throwFileError(got[i].error);
        }
        if (got[i].bytes < slice(i).second) {
            break;
        }
    }
    reading_->file.seekTo(block.used);
}

const std::shared_ptr<std::uint8_t[]>& TextReader::bytes() const {
    return reading_->block.bytes;
}

std::int32_t TextReader::size() const {
    return static_cast<std::int32_t>(reading_->block.used);
}

std::int64_t TextReader::room() const {
    return reading_->block.room;
}

void TextReader::releaseBefore(std::int64_t offset) {
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto base = reinterpret_cast<std::uintptr_t>(reading_->block.bytes.get());
    const std::uintptr_t from =
        (base + static_cast<std::uintptr_t>(reading_->released) + page - 1) & ~(page - 1);
    const std::uintptr_t to = (base + static_cast<std::uintptr_t>(offset)) & ~(page - 1);
    if (to > from) {
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
        reading_->released = offset;
    }
}

LoadReport LoadTextFile(Document& doc, const std::string& path, const MemoryProbe& availableMemory,
                        const LoadLimits& limits) {
    if (doc.LineCount() > 0) {
        doc.discardLines();
    }
    doc.discardText();
    doc.FileName = path;
    TextReader reader(path, availableMemory, limits);
    reader.readAtOnce();
    while (reader.readMore()) {
    }
    doc.TextBuffer = reader.bytes();
    doc.TextSize = reader.size();
    return reader.report();
}

} // namespace tessavue
