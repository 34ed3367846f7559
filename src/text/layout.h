// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/document.h"

#include <cstddef>
#include <cstdint>
#include <functional>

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

} // namespace tessavue
