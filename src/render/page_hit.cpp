// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/page_hit.h"

#include "render/column_drawing.h"
#include "render/line_drawing.h"
#include "text/characters.h"
#include "text/typeset.h"

#include <algorithm>

namespace tessavue {

namespace {

std::int32_t lineAt(const Document& doc, const ViewState& view, const PageGeometry& page, int y) {
    const CellMetrics cells{view.CellSize};
    const int step = cells.lineStep(page.LineGap);
    // A step of 0 or less can't divide the page into lines, so the top line is taken.
    if (step <= 0 || y < cells.pageTop()) {
        return view.TopLine;
    }
    // The gap under a line belongs to that line. With a step of 22, a point 50 pixels below the
    // page top is on line TopLine + 2. The sum is 64-bit so that it can't overflow before it is
    // capped.
    const std::int64_t line = view.TopLine + std::int64_t{(y - cells.pageTop()) / step};
    return static_cast<std::int32_t>(std::min<std::int64_t>(line, LastLineShown(doc, view)));
}

// The character under x on a typeset line: only the characters it shows
// take room, after its indent.
std::int32_t shownCharAt(const Document& doc, CellMetrics cells, const PageGeometry& page,
                         std::int32_t start, std::int32_t end, int x) {
    ShownLine line(doc, start, end);
    std::int64_t left = cells.lineLeft() + std::int64_t{line.indentCells()} * cells.size;
    std::int32_t last = -1;
    ShownChar c;
    while (line.next(c)) {
        if (!c.shown) {
            continue;
        }
        left += PageCharWidth(PageCharAt(doc, c.pos), page.textCharWidth, cells.size);
        last = c.pos;
        // left is already the right edge of this character, so the first edge beyond x decides. A
        // point in the indent therefore takes the first shown character.
        if (x < left) {
            return c.pos;
        }
    }
    // Right of the text, the last shown character is taken; a line that shows nothing gives its
    // start.
    return last >= 0 ? last : start;
}

} // namespace

std::int32_t LastLineShown(const Document& doc, const ViewState& view) {
    // Both ends count: TopLine 10 with VisibleLines 20 gives 30, so 21 lines, unless the text ends
    // sooner.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{view.TopLine} + view.VisibleLines, doc.LineCount()));
}

std::optional<std::int32_t> CharAtPoint(const Document& doc, const ViewState& view,
                                        const PageGeometry& page, int x, int y) {
    // Must come before the line lookup, which indexes LineTable by n - 1 and reads the text.
    if (view.TopLine <= 0 || view.TopLine > doc.LineCount() || doc.TextBuffer == nullptr) {
        return std::nullopt;
    }
    if (view.Vertical) {
        return CharAtPointInColumns(doc, view, page.LineGap, page.textCharWidth, x, y);
    }
    const std::int32_t n = lineAt(doc, view, page, y);
    const std::int32_t start = doc.LineTable.at(n - 1);
    const std::int32_t end = LineEnd(doc, n);
    const CellMetrics cells{view.CellSize};
    if (!doc.Typeset.plain()) {
        return shownCharAt(doc, cells, page, start, end, x);
    }
    std::int64_t left = cells.lineLeft();
    std::int32_t pos = start;
    while (pos < end) {
        const PageChar c = PageCharAt(doc, pos);
        left += PageCharWidth(c, page.textCharWidth, cells.size);
        // With text from x = 20 and characters 8 wide, "AB" has its edges at 28 and 36: x = 30
        // takes B, x = 5 takes A. The second test gives the line's last character any point
        // further right.
        if (x < left || pos + c.length >= end) {
            return pos;
        }
        pos += c.length;
    }
    return start;
}

} // namespace tessavue
