// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/document.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tessavue {

// Reports how many bytes of memory the system can still give, or -1 when it
// cannot tell.
using MemoryProbe = std::function<std::int64_t()>;

// What the system reports as available (MemAvailable of /proc/meminfo).
std::int64_t systemAvailableMemory();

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

// "Not enough memory available, only <size> bytes allocated!"
std::string shortageMessage(std::int32_t textSize);

// "the text is larger than <largest> bytes, the most a text may hold", or
// with "converted text" for `what`.
std::string tooLargeMessage(std::int64_t largest, const std::string& what = "text");
// The viewer's box for a text cut to the most it may hold: tooLargeMessage
// and that only the first <largest> bytes are shown.
std::string overLimitMessage(std::int64_t largest, const std::string& what = "text");

} // namespace tessavue
