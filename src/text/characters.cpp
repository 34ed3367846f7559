// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/characters.h"

#include "base/gb2312_bytes.h"
#include "text/high_runs.h"

#include <algorithm>

namespace tessavue {

// Finds character and line boundaries in a document's bytes: an offset is looked up in the line
// table, and the start of its line bounds the search that tells a character's first byte from a
// pair's second.
std::int32_t CharLength(const Document& doc, std::int32_t pos) {
    return gb2312::leadsPair(doc.TextBuffer[pos]) && pos + 1 < doc.TextSize ? 2 : 1;
}

std::int32_t LineOfByte(const Document& doc, std::int32_t pos) {
    const std::int32_t* starts = doc.LineTable.data();
    if (doc.LineCount() <= 0 || starts == nullptr) {
        return 0;
    }
    const std::int32_t* after = std::upper_bound(starts, starts + doc.LineCount(), pos);
    return static_cast<std::int32_t>(std::max<std::ptrdiff_t>(after - starts, 1));
}

std::int32_t LineStartOf(const Document& doc, std::int32_t pos) {
    const std::int32_t line = LineOfByte(doc, pos);
    return line > 0 ? doc.LineTable.at(line - 1) : 0;
}

bool IsCharStart(const Document& doc, std::int32_t pos) {
    if (pos <= 0 || pos >= doc.TextSize) {
        return pos == 0 && doc.TextSize > 0;
    }
    // The min matters when pos lies before the first line start: the range then begins at pos, not
    // after it.
    return startsCharacter(doc.TextBuffer.get(), std::min(LineStartOf(doc, pos), pos), pos);
}

} // namespace tessavue
