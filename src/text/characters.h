// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/document.h"

#include <cstdint>

namespace tessavue {

// How many bytes the character at `pos` takes: 2 for a lead byte with a
// byte after it in the text, else 1.
std::int32_t CharLength(const Document& doc, std::int32_t pos);

// One past the last byte of display line n (from 1 to LineCount).
inline std::int32_t LineEnd(const Document& doc, std::int32_t n) {
    return n < doc.LineCount() ? doc.LineTable.at(n) : doc.TextSize;
}

// The display line (from 1) that holds byte `pos`; 0 without a layout.
std::int32_t LineOfByte(const Document& doc, std::int32_t pos);

// The first byte of the line that holds `pos`: a line start is always the
// start of a character. 0 without a layout.
std::int32_t LineStartOf(const Document& doc, std::int32_t pos);

// Whether a character starts at `pos`, never the second byte of a pair.
// Reads back towards the start of pos's line, so the cost is one line at
// most.
bool IsCharStart(const Document& doc, std::int32_t pos);

} // namespace tessavue
