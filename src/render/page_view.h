// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/line_drawing.h"
#include "render/scroll_bar.h"
#include "text/document.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tessavue {

// The scroll bar's room at the right of the window.
inline constexpr int ScrollBarRoom = 16;
// The client area of a new window: the page and the scroll bar beside it.
inline constexpr int StartClientWidth = 789;
inline constexpr int StartClientHeight = 506;

// The view of the page, signed 16-bit as the window keeps it but for the
// first line, which is 32-bit for texts laid out without the line limit.
struct ViewState {
    // The first line on the page, from 1; 0 until a text is shown.
    std::int32_t TopLine = 0;
    // Line steps that fit below the first line: a page draws VisibleLines + 1
    // lines. Computed by disNew, and by the viewer again when the page's
    // height changes (FitPage).
    std::int16_t VisibleLines = 0;
    // The drawing area: the client width less the scroll bar, and the client
    // height.
    std::int16_t PageWidth = 0;
    std::int16_t PageHeight = 0;
    // Set while disNew adjusts the scroll bar, so its change events draw
    // nothing.
    bool Updating = false;
    // Vertical text (column_drawing.h): each line a column, right to left;
    // VisibleLines then counts the columns that fit the page's width.
    bool Vertical = false;
    // The side of the glyphs the page is drawn with (the Drawing's table's),
    // which every measure of the page follows (CellMetrics).
    int CellSize = GlyphSize;
};

// PageWidth and PageHeight for a client area of width x height (at start-up
// and on every resize). VisibleLines is left as it was.
void SetPageSize(ViewState& view, int clientWidth, int clientHeight);

// Clears the page: a rectangle from (0, 0) to (PageWidth, PageHeight) in the
// surface's fill colour, outlined in black.
void ClearPage(Surface& surface, const ViewState& view);

// Clears the page and draws lines `first` to first + VisibleLines (not beyond
// LineCount) with the pen starting at (20, 10). Does nothing at all when
// `first` is 0 or below.
void DrawPage(Drawing& d, const ViewState& view, std::int32_t first);

// What the window's paint handler draws: the cleared page, then the page from
// TopLine (so an empty window shows the outlined page alone).
void PaintPage(Drawing& d, const ViewState& view);

// The scroll bar's rule: TopLine becomes `position` in every case; returns
// whether the page is to be drawn from there (not while Updating, as disNew
// draws that page itself).
bool TopLineFollows(ViewState& view, int position);

// The scroll bar's change handler: TopLineFollows, and the page drawn now
// when it is to be.
void FollowScrollBar(Drawing& d, ViewState& view, int position);

// (PageHeight - 40) / (LineGap + 16) in signed 16-bit division, the remainder
// dropped (at another cell size the 40, 16 and LineGap scaled as CellMetrics
// scales them). Raises RunTimeError "Division by zero" for a LineGap of -16.
std::int16_t VisibleLinesFor(std::int16_t PageHeight, std::int16_t LineGap,
                             int cellSize = GlyphSize);

// How a page fits a text of LineCount lines: VisibleLines no more than
// LineCount, and the scroll bar's page step (VisibleLines when it was cut to
// LineCount, else VisibleLines + 1). Raises as VisibleLinesFor.
struct PageFit {
    std::int16_t VisibleLines = 0;
    int PageStep = 0;
};
PageFit FitPage(std::int16_t PageHeight, std::int16_t LineGap, std::int32_t LineCount,
                int cellSize = GlyphSize);
// FitPage by the page's height, or by its width for vertical text.
PageFit FitView(const ViewState& view, std::int16_t LineGap, std::int32_t LineCount);

// The caption after a text is shown: "Viewing - ", the file name without its
// folder, "   File Size: ", the size of the file's bytes as read (for a
// text read as GB2312 its TextSize), " bytes, sorted as ", LineCount
// right-aligned in 5 characters, " lines". Its words, with %1, %2 and %3 in
// place of the figures, are ViewingCaptionWords, for a window that speaks
// another language.
inline constexpr const char* ViewingCaptionWords =
    "Viewing - %1   File Size: %2 bytes, sorted as %3 lines";
struct CaptionFigures {
    std::string name;
    std::string fileSize;
    std::string lines;
};
CaptionFigures CaptionFiguresOf(const Document& doc);
std::string ViewingCaption(const Document& doc);

// Presents the text just laid out: sets the caption, fits the scroll bar to
// LineCount, computes VisibleLines and the page step, moves the scroll bar to
// 1 and draws the first page; TopLine becomes 1. Raises "Scrollbar property
// out of range" (from the scroll bar) for an empty text and "Division by
// zero" for a LineGap of -16; the steps before the failure stay done, and
// Updating is cleared again either way.
void disNew(Drawing& d, ViewState& view, ScrollBar& bar,
            const std::function<void(const std::string&)>& setCaption);

} // namespace tessavue
