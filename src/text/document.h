// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/line_list.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tessavue {

// The open text and its layout: the bytes of the file exactly as stored, and
// the start of every display line. Exactly one exists for the viewer.
struct Document {
    // The first TextSize bytes of the file; null when no text is held.
    std::unique_ptr<std::uint8_t[]> TextBuffer;
    std::int32_t TextSize = 0;
    // Line starts as byte offsets into TextBuffer, and their number.
    LineList LineTable;
    std::int32_t LineCount = 0;
    // The path the text was read from.
    std::string FileName;

    // Discards the line table: every line start and the table itself.
    void discardLines() noexcept {
        LineTable.clear();
        LineCount = 0;
    }
    // Releases the text buffer.
    void discardText() noexcept {
        TextBuffer.reset();
        TextSize = 0;
    }
};

} // namespace tessavue
