// SPDX-License-Identifier: GPL-3.0-or-later
// The page view: which lines a page draws and where, the caption, the fit of
// the scroll bar and what disNew does with it, on the in-memory surface.
#include "base/run_time_error.h"
#include "fixtures.h"
#include "render/memory_scroll_bar.h"
#include "render/memory_surface.h"
#include "render/page_view.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessavue {
namespace {

// Checks how a page of text is fitted, drawn and scrolled, without a real window. A text whose
// lines carry their own number as a bit pattern is drawn on a memory surface, and helpers read
// those numbers back, so a test can compare the lines shown with a plain list. A scroll bar that
// logs its calls passes position changes on to FollowScrollBar, which shows the order of steps
// inside disNew and whether the view was marked as updating. Blank surfaces carry a colour of
// their own, which sets "nothing drawn" apart from "cleared".
constexpr Colour Ink = 0x00112233;
constexpr Colour Paper = 0x00FFEEDD;
constexpr Colour Untouched = 0x00ABCDEF;

// A text of `count` lines, line n a single glyph whose left byte is n in
// every row, so the line drawn at any place can be read back.
struct NumberedText {
    // Each line takes three bytes, a pair and an LF, so the starts run 0, 3, 6 and so on. The
    // number has to fit the glyph's left byte: a count above 255 would give lines that read back
    // as a smaller number or as none.
    explicit NumberedText(int count) {
        std::string bytes;
        std::vector<std::int32_t> starts;
        for (int n = 1; n <= count; ++n) {
            starts.push_back(static_cast<std::int32_t>(bytes.size()));
            bytes += testing::pairFor(n) + "\n";
            glyphs->glyph(n) = testing::filledGlyph(static_cast<std::uint8_t>(n), 0);
        }
        doc = testing::documentOf(bytes, starts);
    }
    Document doc;
    std::unique_ptr<GlyphTable> glyphs = std::make_unique<GlyphTable>();
};

// The number of the line whose glyph sits at page row `k`, 0 for none.
int lineAt(const MemorySurface& surface, int k, std::int16_t gap) {
    // The added 1 is there because a glyph's ink starts one row below the pen.
    const int y = PageTop + k * (16 + gap) + 1;
    int n = 0;
    for (int column = 0; column < 8; ++column) {
        n = n << 1 | (surface.pixel(LineLeft + column, y) == Ink ? 1 : 0);
    }
    return n;
}

std::vector<int> linesOnPage(const MemorySurface& surface, std::int16_t gap) {
    std::vector<int> lines;
    // Goes on while a whole glyph fits above the bottom edge. With 506 rows, gap 6 and PageTop at
    // 10, the last place is k = 21, as 10 + 462 + 16 = 488, so 22 places are read. The gap must be
    // more than -16, or k would not move down the page and the loop would not end.
    for (int k = 0; PageTop + k * (16 + gap) + 16 < surface.height(); ++k) {
        // Places without ink are passed over, so the list gives the order of the lines but not
        // where a blank place lay.
        if (const int n = lineAt(surface, k, gap); n != 0) {
            lines.push_back(n);
        }
    }
    return lines;
}

// Both ends are included; a last below first gives an empty list.
std::vector<int> range(int first, int last) {
    std::vector<int> lines;
    for (int n = first; n <= last; ++n) {
        lines.push_back(n);
    }
    return lines;
}

struct View {
    explicit View(int lines, int clientWidth = 216, int clientHeight = 506)
        : text(lines), surface(clientWidth, clientHeight) {
        blank();
        SetPageSize(view, clientWidth, clientHeight);
    }
    // The surface as before any drawing, in a colour no drawing uses.
    void blank() {
        // The new surface is assigned into the same object, so a Drawing made earlier still draws
        // on it. The text and fill colours are set afterwards because the assignment replaces the
        // surface's state.
        surface = MemorySurface(surface.width(), surface.height(), Untouched);
        surface.setTextColour(Ink);
        surface.setFillColour(Paper);
    }
    // A test that wants another gap sets it before calling this, since the Drawing takes the value
    // it has now.
    Drawing drawing() { return Drawing{surface, text.doc, *text.glyphs, Ink, gap}; }

    NumberedText text;
    MemorySurface surface;
    ViewState view;
    std::int16_t gap = 6;
};

// A scroll bar as the toolkit's behaves: the position kept between 1 and the
// maximum, a change event on every change of position, raised at once.
// The in-memory scroll bar, noting each step the page view takes with it.
class FakeScrollBar : public MemoryScrollBar {
public:
    // The handler holds references to the view and the drawing, so both must outlive the bar. It
    // logs before it follows the position, and it must not run while the base is being
    // constructed, because log does not exist until then.
    FakeScrollBar(View& v, Drawing& d)
        : MemoryScrollBar([this, &v, &d](int position) {
              log.push_back(std::string("change, updating ") + (v.view.Updating ? "yes" : "no"));
              FollowScrollBar(d, v.view, position);
          }) {}
    void setMax(int max) override {
        // Logged before the base is called, here and in the other two setters. A call that throws
        // thus leaves its entry, and a change event it raises comes after it in the log.
        log.push_back("max " + std::to_string(max));
        MemoryScrollBar::setMax(max);
    }
    void setPageStep(int step) override {
        log.push_back("step " + std::to_string(step));
        MemoryScrollBar::setPageStep(step);
    }
    void setPosition(int position) override {
        log.push_back("position " + std::to_string(position));
        MemoryScrollBar::setPosition(position);
    }

    std::vector<std::string> log;
};

TEST(PageFit, VisibleLinesAndPageStep) {
    struct Case {
        std::int16_t height, gap;
        std::int32_t lines;
        std::int16_t visible;
        int step;
    };
    // The fit is (height - 40) / (16 + gap), rounded towards zero: 466 / 22 = 21 for height 506
    // and gap 6. A text with fewer lines than that gives its line count for both values; otherwise
    // the step is one more than the visible lines. Height 30 gives -10 / 22 = 0, and gap -17 gives
    // 466 / -1 = -466.
    const Case cases[] = {
        {506, 6, 100, 21, 22},     {506, 6, 10, 10, 10},   {506, 6, 21, 21, 22},
        {506, 6, 20, 20, 20},      {506, 20, 100, 12, 13}, {506, 1, 100, 27, 28},
        {50, 6, 5, 0, 1},          {30, 6, 5, 0, 1},       {506, -15, 100, 100, 100},
        {506, -17, 5, -466, -465}, {506, 32767, 5, 0, 1},  {1080, 1, 100, 61, 62},
    };
    for (const auto& c : cases) {
        const PageFit fit = FitPage(c.height, c.gap, c.lines);
        EXPECT_EQ(fit.VisibleLines, c.visible) << c.height << " " << c.gap << " " << c.lines;
        EXPECT_EQ(fit.PageStep, c.step) << c.height << " " << c.gap << " " << c.lines;
    }
}

TEST(PageFit, GapOfMinusSixteenIsDivisionByZero) {
    // Height 40 makes the dividend 0 as well, and that has to raise the same error as the others.
    for (const std::int16_t height : {std::int16_t{506}, std::int16_t{40}, std::int16_t{0}}) {
        try {
            VisibleLinesFor(height, -16);
            ADD_FAILURE() << "no error for height " << height;
        } catch (const RunTimeError& error) {
            EXPECT_STREQ(error.what(), "Division by zero");
        }
    }
}

TEST(Caption, NameSizeAndLinesRightAligned) {
    struct Case {
        std::string path;
        std::int32_t size, lines;
        std::string caption;
    };
    // The line count is padded to five places, so 3 gets four spaces before it, while 123456 is
    // wider and is written in full. Of the path the last part alone is shown.
    const Case cases[] = {
        {"/home/li/texts/poem.gb", 1234, 3,
         "Viewing - poem.gb   File Size: 1234 bytes, sorted as     3 lines"},
        {"poem.txt", 0, 0, "Viewing - poem.txt   File Size: 0 bytes, sorted as     0 lines"},
        {"a/b.gb", 70000, 16368, "Viewing - b.gb   File Size: 70000 bytes, sorted as 16368 lines"},
        {"a/b.gb", 5, 123456, "Viewing - b.gb   File Size: 5 bytes, sorted as 123456 lines"},
    };
    for (const auto& c : cases) {
        Document doc;
        doc.FileName = c.path;
        doc.TextSize = c.size;
        // Lifts the table's limit so that the case of 123456 lines can be built; the appended
        // offsets do not matter, as the caption needs their count.
        doc.LineTable.setLimited(false);
        for (std::int32_t n = 0; n < c.lines; ++n) {
            doc.LineTable.append(0);
        }
        EXPECT_EQ(ViewingCaption(doc), c.caption);
    }
}

TEST(Page, DrawsLinesFromFirstToFirstPlusVisibleLines) {
    struct Case {
        int lines;
        std::int16_t visible;
        std::int32_t first;
        std::vector<int> drawn;
    };
    // The last line is first + visible, included, so 21 visible lines from 1 give 1 to 22. The end
    // of the text cuts this short (20 to 30), 0 still draws one line, and -3 puts the last line,
    // 4, before the first, 7.
    const Case cases[] = {
        {30, 21, 1, range(1, 22)}, {30, 21, 5, range(5, 26)}, {30, 21, 20, range(20, 30)},
        {30, 21, 30, {30}},        {30, 21, 31, {}},          {30, 0, 7, {7}},
        {30, -3, 7, {}},
    };
    for (const auto& c : cases) {
        View v(c.lines);
        v.view.VisibleLines = c.visible;
        Drawing d = v.drawing();
        DrawPage(d, v.view, c.first);
        EXPECT_EQ(linesOnPage(v.surface, v.gap), c.drawn) << c.first;
        // This pixel lies just inside the outline, and so shows that the page was cleared even in
        // the cases where no line is drawn.
        EXPECT_EQ(v.surface.pixel(1, 1), Paper) << "cleared";
    }
}

TEST(Page, LinesStepSixteenPlusGapDown) {
    for (const std::int16_t gap : {std::int16_t{1}, std::int16_t{6}, std::int16_t{20}}) {
        View v(5);
        v.gap = gap;
        v.view.VisibleLines = 4;
        Drawing d = v.drawing();
        DrawPage(d, v.view, 1);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(lineAt(v.surface, k, gap), k + 1) << gap;
            const int top = PageTop + k * (16 + gap);
            EXPECT_EQ(v.surface.pixel(LineLeft + 7, top), Paper) << "ink starts one below";
        }
    }
}

TEST(Page, FirstLineZeroOrBelowDrawsNothingAtAll) {
    // DrawPage returns before clearing here, unlike PaintPage, which clears the page even when
    // TopLine is 0.
    for (const std::int32_t first : {0, -1, -32768}) {
        View v(3);
        Drawing d = v.drawing();
        DrawPage(d, v.view, first);
        EXPECT_EQ(v.surface.pixel(0, 0), Untouched) << "not even cleared";
    }
}

TEST(Page, ClearingOutlinesThePageAlone) {
    View v(0, 140, 90);
    ClearPage(v.surface, v.view); // page 124 x 90 on a 140 x 90 surface
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 140; ++x) {
            const bool edge = x == 0 || x == 123 || y == 0 || y == 89;
            const Colour expected = x >= 124 ? Untouched : edge ? clBlack : Paper;
            ASSERT_EQ(v.surface.pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST(DisNew, FitsTheScrollBarWhileUpdatingAndDrawsTheFirstPage) {
    struct Case {
        int lines;
        std::vector<std::string> log;
        std::int16_t visible;
        std::vector<int> drawn;
    };
    // No change event is expected, since the bar already stands at 1. The first page must
    // therefore be drawn, and TopLine set, by disNew itself and not through the handler.
    const Case cases[] = {
        {100, {"max 100", "step 22", "position 1"}, 21, range(1, 22)},
        {10, {"max 10", "step 10", "position 1"}, 10, range(1, 10)},
        {3, {"max 3", "step 3", "position 1"}, 3, range(1, 3)},
    };
    for (const auto& c : cases) {
        View v(c.lines);
        Drawing d = v.drawing();
        FakeScrollBar bar(v, d);
        std::string caption;
        disNew(d, v.view, bar, [&](const std::string& text) { caption = text; });
        EXPECT_EQ(bar.log, c.log);
        EXPECT_EQ(v.view.VisibleLines, c.visible);
        EXPECT_EQ(v.view.TopLine, 1);
        EXPECT_FALSE(v.view.Updating);
        EXPECT_EQ(linesOnPage(v.surface, v.gap), c.drawn);
        EXPECT_EQ(caption, ViewingCaption(v.text.doc));
    }
}

TEST(DisNew, ChangesWhileUpdatingOnlyMoveTopLine) {
    // From a text of 100 lines scrolled to 60 to one of 10: the new maximum
    // pulls the position to 10, then disNew moves it to 1; neither draws.
    View v(10);
    Drawing d = v.drawing();
    FakeScrollBar bar(v, d);
    // The bar has not been fitted to the ten lines yet, so it takes 60. The log is emptied next,
    // to leave just what disNew does.
    bar.setPosition(60);
    bar.log.clear();
    disNew(d, v.view, bar, [](const std::string&) {});
    const std::vector<std::string> log = {"max 10", "change, updating yes", "step 10", "position 1",
                                          "change, updating yes"};
    EXPECT_EQ(bar.log, log);
    EXPECT_EQ(v.view.TopLine, 1);
    EXPECT_EQ(linesOnPage(v.surface, v.gap), range(1, 10));
}

TEST(DisNew, FailuresStopAtTheirStepAndClearUpdating) {
    struct Case {
        int lines;
        std::int16_t gap;
        const char* error;
        std::vector<std::string> log;
    };
    // With no lines the bar refuses the maximum of 0. With gap -16 the maximum of 5 first pulls
    // the position down from 50, and the division then fails before the step is set.
    const Case cases[] = {
        {0, 6, "Scrollbar property out of range", {"max 0"}},
        {5, -16, "Division by zero", {"max 5", "change, updating yes"}},
    };
    for (const auto& c : cases) {
        View v(c.lines);
        v.gap = c.gap;
        v.view.VisibleLines = 7;
        Drawing d = v.drawing();
        FakeScrollBar bar(v, d);
        bar.setPosition(50);
        bar.log.clear();
        // Moving the bar to 50 has already cleared the page through the handler, so the surface is
        // made blank again to show that disNew draws nothing.
        v.blank();
        std::string caption;
        try {
            disNew(d, v.view, bar, [&](const std::string& text) { caption = text; });
            ADD_FAILURE() << "no error";
        } catch (const RunTimeError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
        EXPECT_EQ(bar.log, c.log);
        // The caption is set before the bar is touched, so it is there even when fitting fails.
        EXPECT_EQ(caption, ViewingCaption(v.text.doc));
        EXPECT_EQ(v.view.VisibleLines, 7);
        EXPECT_FALSE(v.view.Updating);
        EXPECT_EQ(v.surface.pixel(1, 1), Untouched) << "nothing drawn";
    }
}

TEST(Scrolling, MovingToTheMaximumShowsTheLastLineAlone) {
    View v(100);
    Drawing d = v.drawing();
    FakeScrollBar bar(v, d);
    disNew(d, v.view, bar, [](const std::string&) {});
    // The position is held at the maximum of 100, and from there just one line is left to draw.
    bar.setPosition(1000);
    EXPECT_EQ(v.view.TopLine, 100);
    EXPECT_EQ(linesOnPage(v.surface, v.gap), std::vector<int>{100});
    bar.setPosition(23);
    EXPECT_EQ(linesOnPage(v.surface, v.gap), range(23, 44));
}

TEST(Scrolling, BeforeAnyTextOnlyClearsAndTopLineFollows) {
    View v(0);
    Drawing d = v.drawing();
    FakeScrollBar bar(v, d);
    // Without disNew the view still follows the bar: TopLine becomes 40 though the text has no
    // lines.
    bar.setPosition(40);
    EXPECT_EQ(v.view.TopLine, 40);
    EXPECT_EQ(v.surface.pixel(0, 0), clBlack);
    EXPECT_EQ(v.surface.pixel(5, 5), Paper);
    EXPECT_EQ(linesOnPage(v.surface, v.gap), std::vector<int>{});
}

TEST(Painting, ClearsThenDrawsFromTopLine) {
    View v(50);
    v.view.VisibleLines = 3;
    Drawing d = v.drawing();
    PaintPage(d, v.view); // TopLine 0: the empty, outlined page
    EXPECT_EQ(v.surface.pixel(0, 0), clBlack);
    EXPECT_EQ(linesOnPage(v.surface, v.gap), std::vector<int>{});
    v.view.TopLine = 12;
    PaintPage(d, v.view);
    EXPECT_EQ(linesOnPage(v.surface, v.gap), range(12, 15));
}

} // namespace
} // namespace tessavue
