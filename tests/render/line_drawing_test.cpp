// SPDX-License-Identifier: GPL-3.0-or-later
// Glyphs, single-byte characters and lines on the in-memory surface.
#include "fixtures.h"
#include "render/line_drawing.h"
#include "render/memory_surface.h"
#include "text/byte_range.h"

#include <gtest/gtest.h>

namespace tessavue {
namespace {

constexpr Colour Ink = 0x00336699;
constexpr Colour Paper = 0x00F0E0D0;

struct Page {
    explicit Page(Document document, int width = 200, int height = 120)
        : doc(std::move(document)), surface(width, height, Paper) {
        surface.setTextColour(Ink);
        surface.setFillColour(Paper);
    }
    Drawing drawing(std::int16_t gap = 6) { return Drawing{surface, doc, *glyphs, Ink, gap}; }

    Document doc;
    std::unique_ptr<GlyphTable> glyphs = testing::randomGlyphs(1);
    MemorySurface surface;
};

// Whether the character cell at (x, y) shows c in the test font.
bool showsChar(const MemorySurface& surface, int x, int y, std::uint8_t c, Colour ink,
               Colour fill) {
    for (int row = 0; row < MemorySurface::CharHeight; ++row) {
        for (int column = 0; column < MemorySurface::CharWidth; ++column) {
            const bool set = (MemorySurface::fontRow(c, row) & (0x80U >> column)) != 0;
            if (surface.pixel(x + column, y + row) != (set ? ink : fill)) {
                return false;
            }
        }
    }
    return true;
}

int inkCount(const MemorySurface& surface) {
    int count = 0;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            count += surface.pixel(x, y) != Paper ? 1 : 0;
        }
    }
    return count;
}

TEST(TextChar, CrAndLfDrawNothingEveryOtherByteOneCell) {
    struct Case {
        std::uint8_t c;
        bool drawn;
    };
    const Case cases[] = {{0x0D, false}, {0x0A, false}, {0x00, true}, {0x09, true},
                          {0x1B, true},  {'A', true},   {' ', true},  {0x7F, true}};
    for (const auto& c : cases) {
        Page page(testing::documentOf("", {}));
        Drawing d = page.drawing();
        page.surface.setPenPos({30, 40});
        DrawTextChar(d, c.c);
        const int width = c.drawn ? MemorySurface::CharWidth : 0;
        EXPECT_EQ(page.surface.penPos(), (PenPos{30 + width, 40})) << int{c.c};
        EXPECT_EQ(inkCount(page.surface) > 0, c.drawn) << int{c.c};
        if (c.drawn) {
            EXPECT_TRUE(showsChar(page.surface, 30, 40, c.c, Ink, Paper)) << int{c.c};
        }
    }
}

TEST(Line, MixedBytesAdvanceThePenAndEndAtTheNextLine) {
    // A, a pair for glyph 2, CR, b, a pair for glyph 3, LF.
    const std::string line =
        std::string("A") + testing::pairFor(2) + "\rb" + testing::pairFor(3) + "\n";
    for (const std::int16_t gap : {std::int16_t{1}, std::int16_t{6}, std::int16_t{-20}}) {
        Page page(testing::documentOf(line, {0}));
        page.glyphs->glyph(2) = testing::filledGlyph(0xFF, 0xFF);
        page.glyphs->glyph(3) = testing::filledGlyph(0x80, 0x01);
        Drawing d = page.drawing(gap);
        page.surface.setPenPos({20, 50});
        DrawLine(d, 1);
        EXPECT_EQ(page.surface.penPos(), (PenPos{LineLeft, 50 + 16 + gap}));
        EXPECT_TRUE(showsChar(page.surface, 20, 50, 'A', Ink, Paper));
        EXPECT_EQ(page.surface.pixel(28, 51), Ink);                    // glyph 2 right after A
        EXPECT_EQ(page.surface.pixel(43, 66), Ink);                    // its bottom right
        EXPECT_EQ(page.surface.pixel(28, 50), Paper);                  // one below the pen
        EXPECT_TRUE(showsChar(page.surface, 44, 50, 'b', Ink, Paper)); // CR took no room
        EXPECT_EQ(page.surface.pixel(52, 60), Ink);                    // glyph 3 at 44 + 8
        EXPECT_EQ(page.surface.pixel(67, 60), Ink);
        EXPECT_EQ(page.surface.pixel(53, 60), Paper);
    }
}

TEST(Line, LeadByteEndingTheTextReadsNothingBeyondIt) {
    // The buffer holds exactly these bytes: a read past them is caught.
    struct Case {
        std::string bytes;
        std::vector<std::int32_t> starts;
        int penX;
    };
    const Case cases[] = {
        {"\xB0", {0}, 20},
        {"A\xB0", {0}, 28},
        {"\n\xB0", {0, 1}, 20},
        {"\xB0\xA1\xB0", {0}, 36},
    };
    for (const auto& c : cases) {
        Page page(testing::documentOf(c.bytes, c.starts));
        Drawing d = page.drawing();
        page.surface.setPenPos({20, 10});
        for (std::int32_t n = 1; n <= page.doc.LineCount(); ++n) {
            DrawLine(d, n);
        }
        // Only whole characters were drawn: nothing to the right of them.
        for (int y = 0; y < page.surface.height(); ++y) {
            for (int x = c.penX; x < page.surface.width(); ++x) {
                ASSERT_EQ(page.surface.pixel(x, y), Paper)
                    << c.bytes.size() << ": " << x << "," << y;
            }
        }
    }
}

TEST(Line, MarkedCharactersSwapInkAndPaper) {
    // A, glyph 2, b, glyph 3: the mark covers glyph 2 and b only.
    const std::string line = std::string("A") + testing::pairFor(2) + "b" + testing::pairFor(3);
    Page page(testing::documentOf(line, {0}));
    page.glyphs->glyph(2) = testing::filledGlyph(0xF0, 0x00);
    page.glyphs->glyph(3) = testing::filledGlyph(0xF0, 0x00);
    const ByteRange marks[] = {{1, 4}};
    Drawing d = page.drawing();
    d.Marks = marks;
    page.surface.setPenPos({20, 50});
    DrawLine(d, 1);
    EXPECT_TRUE(showsChar(page.surface, 20, 50, 'A', Ink, Paper));
    // Glyph 2 from x = 28: its ink in paper, the rest of its cell in ink.
    EXPECT_EQ(page.surface.pixel(28, 51), Paper);
    EXPECT_EQ(page.surface.pixel(32, 51), Ink);
    EXPECT_EQ(page.surface.pixel(43, 66), Ink);
    EXPECT_EQ(page.surface.pixel(30, 50), Paper); // above the cell: not the glyph's
    EXPECT_TRUE(showsChar(page.surface, 44, 50, 'b', Paper, Ink));
    // Glyph 3 from x = 52, as always.
    EXPECT_EQ(page.surface.pixel(52, 51), Ink);
    EXPECT_EQ(page.surface.pixel(56, 51), Paper);
    // The surface's colours are as they were.
    EXPECT_EQ(page.surface.textColour(), Ink);
    EXPECT_EQ(page.surface.fillColour(), Paper);
}

} // namespace
} // namespace tessavue
