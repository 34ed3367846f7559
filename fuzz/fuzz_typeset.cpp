// SPDX-License-Identifier: GPL-3.0-or-later
// Typesets arbitrary bytes with arbitrary choices at an arbitrary width and
// checks what the page relies on: starts begin at 0 and strictly increase
// inside the text, each line's characters as shown fit its width but for a
// first character that alone is wider, the walk of every character agrees
// with the runs taken at once, and the parts add up to the whole.
#include "base/run_time_error.h"
#include "text/document.h"
#include "text/typeset.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace tessavue;

std::vector<std::int32_t> startsOf(const Document& doc) {
    return {doc.LineTable.data(), doc.LineTable.data() + doc.LineCount()};
}

Document documentOf(const std::uint8_t* data, std::size_t size) {
    Document doc;
    doc.TextSize = static_cast<std::int32_t>(size);
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(size);
    std::memcpy(doc.TextBuffer.get(), data, size);
    doc.LineTable.setLimited(false);
    return doc;
}

void checkLines(const Document& doc, std::int16_t width) {
    for (std::int32_t i = 0; i < doc.LineCount(); ++i) {
        const std::int32_t start = doc.LineTable.at(i);
        const std::int32_t end = i + 1 < doc.LineCount() ? doc.LineTable.at(i + 1) : doc.TextSize;
        if ((i == 0 && start != 0) || start >= end || end > doc.TextSize) {
            std::abort();
        }
        ShownLine line(doc, start, end);
        int cells = 2 * line.indentCells();
        int shown = 0;
        ShownChar c;
        while (line.next(c)) {
            if (c.pos < start || c.pos + c.length > end) {
                std::abort();
            }
            cells += c.shown ? c.length : 0;
            shown += c.shown ? 1 : 0;
        }
        if (cells > width && shown > 1) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const auto width = static_cast<std::int16_t>(1 + data[0] % 100);
    const std::uint8_t choices = data[1];
    const std::size_t cut = data[2];
    data += 3;
    size -= 3;
    Typesetting how;
    how.chineseBreaking = (choices & 1) != 0;
    how.joinLines = (choices & 2) != 0;
    how.indent = (choices & 4) != 0 ? (choices >> 4) % 5 : -1;
    how.blankLines = (choices & 8) != 0 ? (choices >> 7) : -1;
    if (how.plain()) {
        how.blankLines = 0;
    }

    Document doc = documentOf(data, size);
    try {
        TypesetLines(doc, width, how);
    } catch (const RunTimeError&) {
        std::abort(); // a width of 1 or more lays any text out
    }
    checkLines(doc, width);

    UseTypesetShortcuts(false);
    Document walked = documentOf(data, size);
    TypesetLines(walked, width, how);
    UseTypesetShortcuts(true);
    if (startsOf(walked) != startsOf(doc)) {
        std::abort();
    }

    TypesetInParts parts(width, how);
    std::vector<std::int32_t> lines;
    const auto first = static_cast<std::int32_t>(std::min(size, cut * 64));
    parts.advance(data, first, false, lines);
    parts.advance(data, static_cast<std::int32_t>(size), true, lines);
    if (lines != startsOf(doc) || !(parts.layout() == doc.Typeset)) {
        std::abort();
    }
    return 0;
}
