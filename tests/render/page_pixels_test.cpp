// SPDX-License-Identifier: GPL-3.0-or-later
// Glyphs, lines and the cleared page, read back from the in-memory surface and
// from the QImage page alike.
#include "fixtures.h"
#include "render/page_view.h"
#include "test_pages.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace tessavue {
namespace {

using testing::Kind;

// Draws glyphs, lines and whole pages through the rendering calls and compares the result with a
// set of expected ink pixels. The fixture makes a page on the surface kind named by the test
// parameter, sets its colours and puts two known glyphs into a random table. A test then places
// the pen, draws, and reads pixels back through the page. The suite is instantiated for the memory
// and the image surface, so an expectation has to hold on both.
constexpr Colour Ink = 0x00206040;
constexpr Colour Paper = 0x00F8F4F0;
constexpr int Width = 220;
constexpr int Height = 140;

class PagePixels : public ::testing::TestWithParam<Kind> {
protected:
    // Also called inside the loops of some tests, to replace the page with a blank one before the
    // next case. The glyph table is kept, with glyphs 2 and 3 written again.
    void SetUp() override {
        page = testing::makePage(GetParam(), Width, Height, Paper);
        page->surface().setTextColour(Ink);
        page->surface().setFillColour(Paper);
        glyphs->glyph(2) = testing::filledGlyph(0xFF, 0xFF);
        glyphs->glyph(3) = testing::filledGlyph(0x80, 0x01);
    }
    Drawing drawing(const Document& doc, std::int16_t gap = 6) {
        return Drawing{page->surface(), doc, *glyphs, Ink, gap};
    }
    // Every pixel of the surface is ink exactly where `ink` holds.
    void expectInkExactly(const std::set<std::pair<int, int>>& ink) {
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const Colour expected = ink.count({x, y}) != 0 ? Ink : Paper;
                // ASSERT leaves the helper at the first wrong pixel; EXPECT could report up to 220
                // * 140 = 30800 of them.
                ASSERT_EQ(page->pixel(x, y), expected) << x << "," << y;
            }
        }
    }

    std::unique_ptr<testing::TestPage> page;
    std::unique_ptr<GlyphTable> glyphs = testing::randomGlyphs(3);
};

TEST_P(PagePixels, GlyphInkFromOneBelowThePenBitByBit) {
    // Solid: a 16 x 16 square whose top row is one below the pen; 0x80 / 0x01:
    // the two vertical lines at x and x + 15; then its mirror and a random one.
    const Glyph cases[] = {testing::filledGlyph(0xFF, 0xFF), testing::filledGlyph(0x80, 0x01),
                           testing::filledGlyph(0x01, 0x80), testing::randomGlyphs(9)->glyph(77)};
    for (const Glyph& glyph : cases) {
        SetUp();
        glyphs->glyph(5) = glyph;
        // An empty text will do, since DrawGlyphAtPen is given the glyph's number directly.
        const Document doc;
        Drawing d = drawing(doc);
        page->surface().setPenPos({37, 21});
        DrawGlyphAtPen(d, 5);
        // The pen moves right by the glyph's width, 37 + 16 = 53, and stays on its row.
        EXPECT_EQ(page->surface().penPos(), (PenPos{53, 21}));
        std::set<std::pair<int, int>> ink;
        testing::referenceGlyph(glyph, 37, 21, [&](int x, int y) { ink.insert({x, y}); });
        expectInkExactly(ink);
    }
}

TEST_P(PagePixels, TwoGlyphsSitSixteenApart) {
    const Document doc = testing::documentOf(testing::pairFor(3) + testing::pairFor(3), {0});
    Drawing d = drawing(doc);
    page->surface().setPenPos({LineLeft, PageTop});
    DrawLine(d, 1);
    std::set<std::pair<int, int>> ink;
    for (int y = PageTop + 1; y <= PageTop + 16; ++y) {
        // Glyph 3 has ink in its columns 0 and 15. The first stands at x = 20 and gives 20 and 35;
        // the second stands at 36 and gives 36 and 51.
        for (const int x : {20, 35, 36, 51}) {
            ink.insert({x, y});
        }
    }
    expectInkExactly(ink);
}

TEST_P(PagePixels, SingleByteCharacterMovesTheGlyphByItsWidth) {
    const Document doc = testing::documentOf(std::string("A") + testing::pairFor(3), {0});
    Drawing d = drawing(doc);
    page->surface().setPenPos({LineLeft, PageTop});
    DrawLine(d, 1);
    // The width is asked of the page, so that the expected place follows the font of the surface
    // under test.
    const int left = LineLeft + page->charWidth();
    for (int y = PageTop + 1; y <= PageTop + 16; ++y) {
        EXPECT_EQ(page->pixel(left, y), Ink) << y;
        EXPECT_EQ(page->pixel(left + 1, y), Paper) << y;
        EXPECT_EQ(page->pixel(left + 15, y), Ink) << y;
        EXPECT_EQ(page->pixel(left + 16, y), Paper) << y;
    }
    EXPECT_EQ(page->pixel(left, PageTop), Paper);
}

TEST_P(PagePixels, LineOfOnlyLfDrawsNothingAndTheNextStartsLower) {
    for (const std::int16_t gap : {std::int16_t{1}, std::int16_t{6}, std::int16_t{20}}) {
        SetUp();
        const Document doc = testing::documentOf(std::string("\n") + testing::pairFor(2), {0, 1});
        ViewState view;
        // SetPageSize takes the scroll bar's room off the width. Adding it here makes the page as
        // wide as the surface, with its right outline at Width - 1.
        SetPageSize(view, Width + ScrollBarRoom, Height);
        view.VisibleLines = 5;
        Drawing d = drawing(doc, gap);
        DrawPage(d, view, 1);
        std::set<std::pair<int, int>> ink;
        // A line without characters still moves the pen down by 16 + gap: with gap 6 the second
        // line's pen row is PageTop + 22 and its ink starts at PageTop + 23.
        const int top = PageTop + 16 + gap;
        for (int y = top + 1; y <= top + 16; ++y) {
            for (int x = LineLeft; x < LineLeft + 16; ++x) {
                ink.insert({x, y});
            }
        }
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const bool edge = x == 0 || y == 0 || x == Width - 1 || y == Height - 1;
                const Colour expected = edge ? clBlack : ink.count({x, y}) != 0 ? Ink : Paper;
                ASSERT_EQ(page->pixel(x, y), expected) << gap << ": " << x << "," << y;
            }
        }
    }
}

TEST_P(PagePixels, ClearingOutlinesThePageAndLeavesTheRest) {
    // Ink everywhere first, then a page smaller than the surface.
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            page->surface().setPixel(x, y, Ink);
        }
    }
    // A third colour tells cleared pixels from those still in Ink outside the page.
    page->surface().setFillColour(0x00000080);
    ViewState view;
    SetPageSize(view, 150, 100); // a page of 134 x 100
    ClearPage(page->surface(), view);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const bool inside = x < 134 && y < 100;
            const bool edge = x == 0 || y == 0 || x == 133 || y == 99;
            const Colour expected = !inside ? Ink : edge ? clBlack : 0x00000080;
            ASSERT_EQ(page->pixel(x, y), expected) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, PagePixels, ::testing::Values(Kind::Memory, Kind::Image),
                         [](const auto& info) { return testing::kindName(info.param); });

} // namespace
} // namespace tessavue
