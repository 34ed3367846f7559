// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/column_drawing.h"

#include "text/characters.h"
#include "text/typeset.h"

#include <algorithm>

namespace tessavue {
namespace {

// Calls step(pos, c, y) for each character line n shows, y its top, and
// returns the y after the last: the one walk of drawing and hit testing.
template <class Step>
int walkColumn(const Document& doc, std::int32_t n, int textCharWidth, const Step& step) {
    const std::int32_t start = doc.LineTable.at(n - 1);
    const std::int32_t end = LineEnd(doc, n);
    int y = PageTop;
    const auto take = [&](std::int32_t pos) {
        const PageChar c = PageCharAt(doc, pos);
        if (c.drawn == CharDrawing::Nothing) {
            return;
        }
        step(pos, c, y);
        y += PageCharWidth(c, textCharWidth);
    };
    if (doc.Typeset.plain()) {
        for (std::int32_t pos = start; pos < end; pos += PageCharAt(doc, pos).length) {
            take(pos);
        }
        return y;
    }
    ShownLine line(doc, start, end);
    y += line.indentCells() * GlyphSize;
    ShownChar c;
    while (line.next(c)) {
        if (c.shown) {
            take(c.pos);
        }
    }
    return y;
}

} // namespace

int ColumnX(const ViewState& view, std::int16_t LineGap, int i) {
    return view.PageWidth - ColumnMargin - GlyphSize - i * (GlyphSize + LineGap);
}

std::int16_t ColumnCells(std::int16_t PageHeight) {
    return static_cast<std::int16_t>(std::max(1, (PageHeight - 2 * PageTop) / GlyphSize));
}

void DrawColumn(Drawing& d, std::int32_t n, int x) {
    const std::int32_t start = d.doc.LineTable.at(n - 1);
    const bool anyMarked = AnyMarkIn(d, start, LineEnd(d.doc, n));
    d.Vertical = true;
    // A single-byte character turned takes the text font's height across:
    // centred on the column.
    const int turnedLeft = x + (GlyphSize - d.surface.textCellHeight()) / 2;
    walkColumn(d.doc, n, d.surface.textCellWidth(), [&](std::int32_t pos, PageChar c, int y) {
        d.surface.setPenPos({c.drawn == CharDrawing::Glyph ? x : turnedLeft, y});
        DrawCharAt(d, pos, c, anyMarked);
    });
}

void DrawColumns(Drawing& d, const ViewState& view, std::int32_t first) {
    if (first <= 0) {
        return;
    }
    const std::int32_t last = std::min(first + view.VisibleLines, d.doc.LineCount());
    ClearPage(d.surface, view);
    for (std::int32_t n = first; n <= last; ++n) {
        DrawColumn(d, n, ColumnX(view, d.LineGap, static_cast<int>(n - first)));
    }
}

std::optional<std::int32_t> CharAtPointInColumns(const Document& doc, const ViewState& view,
                                                 std::int16_t LineGap, int textCharWidth, int x,
                                                 int y) {
    if (view.TopLine <= 0 || view.TopLine > doc.LineCount() || doc.TextBuffer == nullptr) {
        return std::nullopt;
    }
    const int step = GlyphSize + LineGap;
    const int right = ColumnX(view, LineGap, 0) + GlyphSize;
    const std::int64_t column = step <= 0 || x >= right ? 0 : (right - 1 - x) / step;
    const std::int32_t last = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{view.TopLine} + view.VisibleLines, doc.LineCount()));
    const auto n = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{view.TopLine} + column, last));
    std::optional<std::int32_t> found;
    std::int32_t lastChar = doc.LineTable.at(n - 1);
    walkColumn(doc, n, textCharWidth, [&](std::int32_t pos, PageChar c, int top) {
        lastChar = pos;
        if (!found && y < top + PageCharWidth(c, textCharWidth)) {
            found = pos;
        }
    });
    return found.value_or(lastChar);
}

} // namespace tessavue
