// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/page_view.h"

#include "base/run_time_error.h"
#include "render/column_drawing.h"

#include <algorithm>

namespace tessavue {

void SetPageSize(ViewState& view, int clientWidth, int clientHeight) {
    view.PageWidth = static_cast<std::int16_t>(clientWidth - ScrollBarRoom);
    view.PageHeight = static_cast<std::int16_t>(clientHeight);
}

void ClearPage(Surface& surface, const ViewState& view) {
    surface.rectangle(0, 0, view.PageWidth, view.PageHeight);
}

// Draws lines first to first + VisibleLines, both included, so one more than VisibleLines when the
// text reaches that far. A first of 0 or less returns before the clearing and leaves the surface
// untouched.
void DrawPage(Drawing& d, const ViewState& view, std::int32_t first) {
    if (first <= 0) {
        return;
    }
    if (view.Vertical) {
        DrawColumns(d, view, first);
        return;
    }
    const std::int32_t last = std::min(first + view.VisibleLines, d.doc.LineCount());
    ClearPage(d.surface, view);
    const CellMetrics cells = CellsOf(d);
    d.surface.setPenPos({cells.lineLeft(), cells.pageTop()});
    for (std::int32_t n = first; n <= last; ++n) {
        DrawLine(d, n);
    }
}

void PaintPage(Drawing& d, const ViewState& view) {
    // Needed although DrawPage clears as well: with TopLine at 0 DrawPage returns at once, and the
    // page would keep its old content.
    ClearPage(d.surface, view);
    DrawPage(d, view, view.TopLine);
}

// Records the position even while Updating is set; the result only tells the caller whether to
// draw now.
bool TopLineFollows(ViewState& view, int position) {
    view.TopLine = position;
    return !view.Updating;
}

void FollowScrollBar(Drawing& d, ViewState& view, int position) {
    if (TopLineFollows(view, position)) {
        DrawPage(d, view, position);
    }
}

std::int16_t VisibleLinesFor(std::int16_t PageHeight, std::int16_t LineGap, int cellSize) {
    const CellMetrics cells{cellSize};
    const auto room = static_cast<std::int16_t>(PageHeight - cells.scaled(40));
    const auto step = static_cast<std::int16_t>(cells.lineStep(LineGap));
    // Integer division by zero is undefined in C++, so it is turned into an error here. A LineGap
    // of -16 with 16-pixel glyphs gets this far.
    if (step == 0) {
        throw RunTimeError(errors::DivisionByZero);
    }
    return static_cast<std::int16_t>(room / step);
}

// With room for 25 lines and a text of 100, the page step is 26, the number of lines DrawPage
// shows. With a text of 10, both figures are 10. The narrowing cast loses nothing, as LineCount is
// below a 16-bit value there.
PageFit FitPage(std::int16_t PageHeight, std::int16_t LineGap, std::int32_t LineCount,
                int cellSize) {
    PageFit fit;
    fit.VisibleLines = VisibleLinesFor(PageHeight, LineGap, cellSize);
    if (fit.VisibleLines > LineCount) {
        fit.VisibleLines = static_cast<std::int16_t>(LineCount);
        fit.PageStep = fit.VisibleLines;
    } else {
        fit.PageStep = fit.VisibleLines + 1;
    }
    return fit;
}

PageFit FitView(const ViewState& view, std::int16_t LineGap, std::int32_t LineCount) {
    // Columns follow one another across the page, so the width limits how many fit.
    return FitPage(view.Vertical ? view.PageWidth : view.PageHeight, LineGap, LineCount,
                   view.CellSize);
}

CaptionFigures CaptionFiguresOf(const Document& doc) {
    const std::string& path = doc.FileName;
    CaptionFigures figures;
    // Without a slash, find_last_of gives npos, and adding 1 wraps to 0: the whole path is the
    // name.
    figures.name = path.substr(path.find_last_of('/') + 1);
    figures.fileSize = std::to_string(doc.sizeAsRead());
    figures.lines = std::to_string(doc.LineCount());
    // Pads on the left to five characters, so "42" gets three spaces; longer numbers stay whole.
    if (figures.lines.size() < 5) {
        figures.lines.insert(0, 5 - figures.lines.size(), ' ');
    }
    return figures;
}

std::string ViewingCaption(const Document& doc) {
    // The words filled in one pass: a file name may hold "%2".
    const CaptionFigures figures = CaptionFiguresOf(doc);
    const std::string words = ViewingCaptionWords;
    std::string caption;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A '%' not followed by 1, 2 or 3 is copied as it stands.
        if (words[i] == '%' && i + 1 < words.size() && words[i + 1] >= '1' && words[i + 1] <= '3') {
            caption += words[i + 1] == '1'   ? figures.name
                       : words[i + 1] == '2' ? figures.fileSize
                                             : figures.lines;
            ++i;
        } else {
            caption += words[i];
        }
    }
    return caption;
}

namespace {

// Clears Updating however disNew ends, so that after a failure the scroll
// bar draws the page again, as painting does.
struct UpdatingScope {
    explicit UpdatingScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~UpdatingScope() { flag_ = false; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;

private:
    bool& flag_;
};

} // namespace

void disNew(Drawing& d, ViewState& view, ScrollBar& bar,
            const std::function<void(const std::string&)>& setCaption) {
    setCaption(ViewingCaption(d.doc));
    // Changing the bar may call back into FollowScrollBar before the call returns. With Updating
    // set, such a call only stores TopLine, so the page isn't drawn with half-set figures.
    const UpdatingScope updating(view.Updating);
    bar.setMax(d.doc.LineCount());
    const PageFit fit = FitView(view, d.LineGap, d.doc.LineCount());
    // Must be set before DrawPage, which takes its last line from it.
    view.VisibleLines = fit.VisibleLines;
    bar.setPageStep(fit.PageStep);
    bar.setPosition(1);
    DrawPage(d, view, 1);
    // Set outright, because a bar that already stood at 1 may report no change and leave the old
    // TopLine.
    view.TopLine = 1;
}

} // namespace tessavue
