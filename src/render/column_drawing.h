// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/line_drawing.h"
#include "render/page_view.h"

#include <cstdint>
#include <optional>

namespace tessavue {

// Vertical text: each display line is a column, its characters top to
// bottom from PageTop; the first column shown stands ColumnMargin pixels
// from the page's right edge, the next to its left, LineGap pixels apart.
// A glyph takes a cell of 16 pixels down its column, a single-byte
// character (turned) as many pixels as the text font's cell is wide; larger
// glyphs scale every measure as CellMetrics does (view.CellSize).
inline constexpr int ColumnMargin = LineLeft;

// The left edge of the i-th column shown (0 the first, at the right).
int ColumnX(const ViewState& view, std::int16_t LineGap, int i);

// The Chinese characters a column holds on a page PageHeight high, one at
// the least: the layout's width in bytes is twice this.
std::int16_t ColumnCells(std::int16_t PageHeight, int cellSize = GlyphSize);

// Draws line n as the column whose left edge is x, from the top.
void DrawColumn(Drawing& d, std::int32_t n, int x);

// Clears the page and draws the columns of lines `first` to first +
// VisibleLines, as DrawPage draws lines.
void DrawColumns(Drawing& d, const ViewState& view, std::int32_t first);

// The first byte of the character under (x, y) on the page of columns, as
// CharAtPoint is for lines: a point right of the first column or left of
// the last takes that column, one above a column's first character or
// below its last takes that character.
std::optional<std::int32_t> CharAtPointInColumns(const Document& doc, const ViewState& view,
                                                 std::int16_t LineGap, int textCharWidth, int x,
                                                 int y);

} // namespace tessavue
