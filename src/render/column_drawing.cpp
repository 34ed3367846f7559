// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/column_drawing.h"

#include "text/characters.h"
#include "text/typeset.h"

#include <algorithm>

namespace tessavue {
namespace {

// Where a character of a column stands: its top, and how far across the
// column it is moved (the digits of a number set across the column).
struct ColumnPlace {
    int y = 0;
    int across = 0;
    bool upright = false;
};

bool digitAt(const Document& doc, std::int32_t pos, PageChar c) {
    return c.drawn == CharDrawing::TextChar && doc.TextBuffer[pos] >= '0' &&
           doc.TextBuffer[pos] <= '9';
}

// Calls step(pos, c, place) for each character line n shows and returns
// the y after the last: the one walk of drawing and hit testing. A run of
// one or two digits stands upright across the column in one cell, as
// vertical Chinese sets a date's day; other single bytes are turned.
template <class Step>
int walkColumn(const Document& doc, std::int32_t n, int textCharWidth, CellMetrics cells,
               const Step& step) {
    const std::int32_t start = doc.LineTable.at(n - 1);
    const std::int32_t end = LineEnd(doc, n);
    const std::uint8_t* text = doc.TextBuffer.get();
    const int cell = cells.size;
    int y = cells.pageTop();
    // The number being walked: its digits (single bytes side by side, none
    // of them hidden), how many of them are still to come.
    int digits = 0;
    int digitsLeft = 0;
    const auto take = [&](std::int32_t pos) {
        const PageChar c = PageCharAt(doc, pos);
        if (c.drawn == CharDrawing::Nothing) {
            return;
        }
        if (digitsLeft == 0 && digitAt(doc, pos, c)) {
            digits = 0;
            while (pos + digits < end && text[pos + digits] >= '0' && text[pos + digits] <= '9') {
                ++digits;
            }
            digitsLeft = digits;
        }
        if (digitsLeft > 0 && digits <= 2) {
            const int index = digits - digitsLeft--;
            const int width = digits * textCharWidth;
            step(pos, c, ColumnPlace{y, (cell - width) / 2 + index * textCharWidth, true});
            y += digitsLeft == 0 ? cell : 0;
            return;
        }
        // A longer number is turned, digit by digit, as a word is.
        digitsLeft = std::max(digitsLeft - 1, 0);
        step(pos, c, ColumnPlace{y, 0, false});
        y += PageCharWidth(c, textCharWidth, cell);
    };
    if (doc.Typeset.plain()) {
        for (std::int32_t pos = start; pos < end; pos += PageCharAt(doc, pos).length) {
            take(pos);
        }
        return y;
    }
    ShownLine line(doc, start, end);
    y += line.indentCells() * cell;
    ShownChar c;
    while (line.next(c)) {
        if (c.shown) {
            take(c.pos);
        }
    }
    return y;
}

// How far a character at `place` takes down its column.
int heightOf(PageChar c, const ColumnPlace& place, int textCharWidth, int cell) {
    return place.upright ? cell : PageCharWidth(c, textCharWidth, cell);
}

} // namespace

int ColumnX(const ViewState& view, std::int16_t LineGap, int i) {
    const CellMetrics cells{view.CellSize};
    return view.PageWidth - cells.scaled(ColumnMargin) - cells.size - i * cells.lineStep(LineGap);
}

std::int16_t ColumnCells(std::int16_t PageHeight, int cellSize) {
    const CellMetrics cells{cellSize};
    return static_cast<std::int16_t>(std::max(1, (PageHeight - 2 * cells.pageTop()) / cells.size));
}

void DrawColumn(Drawing& d, std::int32_t n, int x) {
    const std::int32_t start = d.doc.LineTable.at(n - 1);
    const bool anyMarked = AnyMarkIn(d, start, LineEnd(d.doc, n));
    // A single-byte character turned takes the text font's height across:
    // centred on the column.
    const CellMetrics cells = CellsOf(d);
    const int turnedLeft = x + (cells.size - d.surface.textCellHeight()) / 2;
    walkColumn(d.doc, n, d.surface.textCellWidth(), cells,
               [&](std::int32_t pos, PageChar c, const ColumnPlace& place) {
                   // Upright digits stand in the cell's top, as glyphs do.
                   const int left = c.drawn == CharDrawing::Glyph ? x
                                    : place.upright               ? x + place.across
                                                                  : turnedLeft;
                   d.surface.setPenPos({left, place.y});
                   d.Vertical = !place.upright;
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
    const CellMetrics cells{view.CellSize};
    const int step = cells.lineStep(LineGap);
    const int right = ColumnX(view, LineGap, 0) + cells.size;
    const std::int64_t column = step <= 0 || x >= right ? 0 : (right - 1 - x) / step;
    const std::int32_t last = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{view.TopLine} + view.VisibleLines, doc.LineCount()));
    const auto n = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{view.TopLine} + column, last));
    std::optional<std::int32_t> found;
    std::int32_t lastChar = doc.LineTable.at(n - 1);
    walkColumn(
        doc, n, textCharWidth, cells, [&](std::int32_t pos, PageChar c, const ColumnPlace& place) {
            lastChar = pos;
            const bool below = y >= place.y + heightOf(c, place, textCharWidth, cells.size);
            // Of two digits across the column, the one under the point.
            const bool leftOf =
                place.upright && x - ColumnX(view, LineGap, static_cast<int>(n - view.TopLine)) <
                                     place.across + textCharWidth;
            if (!found && !below && (!place.upright || leftOf)) {
                found = pos;
            }
        });
    return found.value_or(lastChar);
}

} // namespace tessavue
