// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/available_memory.h"
#include "text/document.h"
#include "text/load_messages.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace tessavue {

struct LoadReport {
    // True when the text was cut to fit the available memory, or to the
    // most a text may hold; the caller then tells the user with
    // shortageMessage(), or for the latter (overLimit) overLimitMessage().
    bool cut = false;
    bool overLimit = false;
    std::int32_t TextSize = 0;
};

// How LoadTextFile takes a file that it cannot hold whole.
struct LoadLimits {
    // The most bytes a text holds: LargestTextSize, less for the tests.
    std::int64_t largest = LargestTextSize;
    // Refuses such a file instead of reading its beginning, before reading
    // any of it where its size tells: raises RunTimeError with
    // tooLargeMessage() for a file larger than `largest`, std::bad_alloc for
    // one that the available memory cannot hold. For the tools, which must
    // never write a cut text as if it were whole.
    bool refuseCut = false;
};

// Replaces the document's text with the file at `path`, read whole in one
// piece: the previous line table and buffer go first, then the size is found,
// checked against the available memory, and exactly TextSize bytes are read.
// Raises RunTimeError on failure; the document then holds no text and no lines.
LoadReport LoadTextFile(Document& doc, const std::string& path,
                        const MemoryProbe& availableMemory = systemAvailableMemory,
                        const LoadLimits& limits = {});

// A text file read a block at a time, with LoadTextFile's limits and
// report: opened, its size found and its room made at once, its bytes read
// as they are asked for. The bytes stay where they are but for a file that
// holds more than it said (procfs), whose last read may move them.
class TextReader {
public:
    // Raises as LoadTextFile does for a file that cannot be opened or held.
    TextReader(const std::string& path, const MemoryProbe& availableMemory = systemAvailableMemory,
               const LoadLimits& limits = {});
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // Reads up to `most` more bytes; false once the whole text is read,
    // when report() is final. Raises RunTimeError when a read fails.
    bool readMore(std::int64_t most = LargestTextSize);
    // Reads up to `most` of the room's bytes still to come on `threads`
    // threads at once (every core's when 0), in slices: a long file's memory
    // is first touched by all of them, not a page at a time by one. Once
    // `cancel` is set no more reads are made. readMore then goes on from
    // where they ended. Raises as readMore does; the bytes before a failed
    // slice are kept.
    void readAtOnce(std::int64_t most = LargestTextSize, const std::atomic<bool>* cancel = nullptr,
                    int threads = 0);
    bool whole() const { return whole_; }
    // The room for the whole text, of which size() bytes are read.
    const std::shared_ptr<std::uint8_t[]>& bytes() const;
    std::int32_t size() const;
    // The bytes the room holds: the file's size, or what fits.
    std::int64_t room() const;
    // Gives the memory of the bytes before `offset` back to the system, a
    // whole page at a time: they are never read again (a converted text's
    // bytes once converted). They read as zeros from then on.
    void releaseBefore(std::int64_t offset);
    // Whether the room had to be cut to the memory or to the most a text
    // may hold; the text's size once whole.
    const LoadReport& report() const { return report_; }

private:
    struct Reading;
    std::unique_ptr<Reading> reading_;
    LoadLimits limits_;
    LoadReport report_;
    bool whole_ = false;
};

} // namespace tessavue
