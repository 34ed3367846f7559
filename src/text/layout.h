// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/document.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace tessavue {

// Divides the document's text into display lines of NumC_Line bytes (a
// two-byte character counts 2) and records every line start in LineTable.
// A pair is never split, LF ends its line, and a word in 0x41..0x7A that would
// be cut goes to the next line when the line holds a break point. Raises
// "List index out of bounds" when the text needs more lines than the table
// holds (always so for a NumC_Line of 0 or below); LineCount is then 0.
// Without the line limit (LineList::setLimited) the table grows as the text
// needs, and a NumC_Line of 0 or below, whose lines could take no byte,
// raises the same error at once instead of filling the memory.
// Long texts without the line limit are laid out in pieces on several
// threads at once, with the same line starts.
void sort_lines(Document& doc, std::int16_t NumC_Line);

// The same in `pieces` pieces at most, for a text without the line limit
// (one piece with it).
void sort_lines(Document& doc, std::int16_t NumC_Line, int pieces);

// Lays the text out as sort_lines does without the line limit, on one
// thread, handing the line starts to `take` a batch at a time, in order,
// instead of keeping them: for printing the lines of a text of any length
// in the memory of the text alone. Raises "List index out of bounds" for a
// NumC_Line of 0 or below, as sort_lines does, before handing any.
void ForEachLineStart(const Document& doc, std::int16_t NumC_Line,
                      const std::function<void(const std::int32_t*, std::size_t)>& take);

// A text laid out as it arrives, without the line limit: each call lays
// out the lines that the bytes arrived so far decide, exactly as sort_lines
// lays them out in the whole text, and hands over their starts. A line is
// decided once the bytes past its width have come, since the layout reads
// nothing further; the lines near the end of what has come wait for more.
class LayoutInParts {
public:
    explicit LayoutInParts(std::int16_t NumC_Line) : width_(NumC_Line) {}

    // `text` holds the `arrived` bytes so far, `whole` when they are all of
    // them; the starts of the lines newly decided are appended to `lines`.
    // Raises "List index out of bounds" for a NumC_Line of 0 or below, as
    // sort_lines does.
    void advance(const std::uint8_t* text, std::int32_t arrived, bool whole,
                 std::vector<std::int32_t>& lines);
    // The start of the first line not handed over yet.
    std::int32_t nextStart() const { return next_; }

private:
    std::int16_t width_;
    std::int32_t next_ = 0;
    bool done_ = false;
};

} // namespace tessavue
