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
    // True when the text was cut to fit the available memory (or the signed
    // 32-bit size); the caller then tells the user with shortageMessage().
    bool cut = false;
    std::int32_t TextSize = 0;
};

// Replaces the document's text with the file at `path`, read whole in one
// piece: the previous line table and buffer go first, then the size is found,
// checked against the available memory, and exactly TextSize bytes are read.
// Raises RunTimeError on failure; the document then holds no text and no lines.
LoadReport LoadTextFile(Document& doc, const std::string& path,
                        const MemoryProbe& availableMemory = systemAvailableMemory);

// "Not enough memory available, only <size> bytes allocated!"
std::string shortageMessage(std::int32_t textSize);

} // namespace tessavue
