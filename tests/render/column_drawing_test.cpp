// SPDX-License-Identifier: GPL-3.0-or-later
// Vertical text on the in-memory surface: the columns' places, right to
// left, each character's place down its column, a single-byte character
// turned, the marks in their vertical places and forms, and the character
// under a point.
#include "fixtures.h"
#include "glyphs/vertical_forms.h"
#include "render/column_drawing.h"
#include "render/memory_surface.h"

#include <gtest/gtest.h>

namespace tessavue {
namespace {

constexpr Colour Ink = 0x00336699;
constexpr Colour Paper = 0x00F0E0D0;

// A glyph of one ink pixel at (x, y).
Glyph dot(int x, int y) {
    Glyph glyph{};
    glyph[static_cast<std::size_t>(y * 2 + x / 8)] = static_cast<std::uint8_t>(0x80U >> (x % 8));
    return glyph;
}

bool inkAt(const Glyph& glyph, int x, int y) {
    return (glyph[static_cast<std::size_t>(y * 2 + x / 8)] & (0x80U >> (x % 8))) != 0;
}

// Whether every ink pixel of `glyph` lies in [left, right] x [top, bottom].
bool inkWithin(const Glyph& glyph, int left, int top, int right, int bottom) {
    bool any = false;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (inkAt(glyph, x, y)) {
                any = true;
                if (x < left || x > right || y < top || y > bottom) {
                    return false;
                }
            }
        }
    }
    return any;
}

// A page of columns `width` x `height` showing `doc` from its first line,
// 中 drawn as one ink pixel at its glyph's top left.
struct ColumnPage {
    ColumnPage(Document document, int width, int height)
        : doc(std::move(document)), surface(width, height, Paper) {
        glyphs->glyph(GlyphIndex(0xD6, 0xD0)) = dot(0, 0);
        surface.setTextColour(Ink);
        surface.setFillColour(Paper);
        view.PageWidth = static_cast<std::int16_t>(width);
        view.PageHeight = static_cast<std::int16_t>(height);
        view.Vertical = true;
        view.TopLine = 1;
        view.VisibleLines = 5;
    }
    Drawing drawing() { return Drawing{surface, doc, *glyphs, Ink, 6}; }

    Document doc;
    std::unique_ptr<GlyphTable> glyphs = std::make_unique<GlyphTable>();
    MemorySurface surface;
    ViewState view;
};

TEST(Columns, StandRightToLeftAndHoldWhatThePageIsHigh) {
    ViewState view;
    view.PageWidth = 400;
    view.PageHeight = 300;
    const struct {
        std::int16_t gap;
        int column;
        int x;
    } cases[] = {{6, 0, 364}, {6, 1, 342}, {6, 3, 298}, {0, 2, 332}, {10, 1, 338}};
    for (const auto& c : cases) {
        EXPECT_EQ(ColumnX(view, c.gap, c.column), c.x) << c.gap << " " << c.column;
    }
    EXPECT_EQ(ColumnCells(300), 17);
    EXPECT_EQ(ColumnCells(20), 1) << "one at the least";
    view.Vertical = true;
    EXPECT_EQ(FitView(view, 6, 1000).VisibleLines, (400 - 40) / 22) << "columns fit the width";
}

TEST(Columns, EachCharacterDownItsColumnSingleBytesTurned) {
    // Line 1 "中A中", line 2 "中".
    ColumnPage page(testing::documentOf("\xD6\xD0"
                                        "A\xD6\xD0\n\xD6\xD0",
                                        {0, 6}),
                    200, 100);
    const Document& doc = page.doc;
    const MemorySurface& surface = page.surface;
    const ViewState& view = page.view;
    Drawing d = page.drawing();
    DrawColumns(d, view, 1);
    const int first = ColumnX(view, 6, 0);
    const int second = ColumnX(view, 6, 1);
    // Glyph ink starts one pixel below its cell's top.
    EXPECT_EQ(surface.pixel(first, PageTop + 1), Ink) << "中 at the top of the first column";
    EXPECT_EQ(surface.pixel(first, PageTop + 16 + 8 + 1), Ink)
        << "中 below A, which takes half a cell";
    EXPECT_EQ(surface.pixel(second, PageTop + 1), Ink) << "the next line to the left";
    // A turned: its cell's row r is the column 15 - r of the half cell.
    for (int row = 0; row < MemorySurface::CharHeight; ++row) {
        for (int column = 0; column < MemorySurface::CharWidth; ++column) {
            const bool set = (MemorySurface::fontRow('A', row) & (0x80U >> column)) != 0;
            ASSERT_EQ(surface.pixel(first + 15 - row, PageTop + 16 + column), set ? Ink : Paper)
                << row << " " << column;
        }
    }
    // The character under a point: the column, then down it.
    const struct {
        int x;
        int y;
        std::int32_t pos;
    } points[] = {{first + 4, PageTop + 2, 0},
                  {first + 4, PageTop + 18, 2},
                  {first + 4, PageTop + 30, 3},
                  {first + 4, 95, 3},
                  {second + 4, PageTop + 2, 6},
                  {199, PageTop, 0},
                  {0, PageTop, 6}};
    for (const auto& p : points) {
        EXPECT_EQ(CharAtPointInColumns(doc, view, 6, MemorySurface::CharWidth, p.x, p.y), p.pos)
            << p.x << "," << p.y;
    }
}

// Ink in rows and columns 0 to 7.
Glyph filledBox() {
    Glyph glyph{};
    for (int y = 0; y < 8; ++y) {
        glyph[static_cast<std::size_t>(y * 2)] = 0xFF;
    }
    return glyph;
}

TEST(Columns, OneOrTwoDigitsStandUprightAcrossTheColumnLongerNumbersTurn) {
    // "中12中1990": 12 across one cell, 1990 turned, half a cell a digit.
    ColumnPage page(testing::documentOf("\xD6\xD0"
                                        "12\xD6\xD0"
                                        "1990",
                                        {0}),
                    100, 200);
    const Document& doc = page.doc;
    const MemorySurface& surface = page.surface;
    const ViewState& view = page.view;
    Drawing d = page.drawing();
    const int x = ColumnX(view, 6, 0);
    DrawColumn(d, 1, x);
    const auto upright = [&](int left, int top, std::uint8_t c) {
        for (int row = 0; row < MemorySurface::CharHeight; ++row) {
            for (int column = 0; column < MemorySurface::CharWidth; ++column) {
                const bool set = (MemorySurface::fontRow(c, row) & (0x80U >> column)) != 0;
                if (surface.pixel(left + column, top + row) != (set ? Ink : Paper)) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(upright(x, PageTop + 16, '1'));
    EXPECT_TRUE(upright(x + 8, PageTop + 16, '2'));
    EXPECT_EQ(surface.pixel(x, PageTop + 32 + 1), Ink) << "中 in the cell after them";
    EXPECT_FALSE(upright(x, PageTop + 48, '1')) << "1990 is turned";
    EXPECT_EQ(CharAtPointInColumns(doc, view, 6, 8, x + 10, PageTop + 20), 3) << "the 2";
    EXPECT_EQ(CharAtPointInColumns(doc, view, 6, 8, x + 2, PageTop + 20), 2) << "the 1";
    EXPECT_EQ(CharAtPointInColumns(doc, view, 6, 8, x + 2, PageTop + 48 + 9), 7) << "the 9";
}

TEST(VerticalForms, EachKindOfMarkInItsPlaceAndForm) {
    auto table = std::make_unique<GlyphTable>();
    // 。 inked in its cell's lower left, as set for lines; ？ at the left.
    table->glyph(GlyphIndex(0xA1, 0xA3)) = dot(2, 13);
    table->glyph(GlyphIndex(0xA3, 0xBF)) = dot(1, 8);
    // “ a mark without a form of its own: turned.
    table->glyph(GlyphIndex(0xA1, 0xB0)) = dot(3, 0);
    std::vector<Glyph> unicode(0x10000);
    unicode[0xFE41] = dot(7, 7); // ﹁ for 「
    DrawVerticalForms(*table, UnicodeGlyphs(unicode));
    const auto formOf = [&](std::uint8_t first, std::uint8_t second) {
        return table->glyph(table->numberOf(first, second));
    };
    const Glyph stop = formOf(0xA1, 0xA3);
    EXPECT_TRUE(inkWithin(InkCentredOn(filledBox(), 16, 16), 4, 4, 11, 11)) << "a box stays whole";
    EXPECT_TRUE(inkWithin(stop, 8, 0, 15, 7)) << "。 in the upper right quarter";
    EXPECT_TRUE(inkWithin(formOf(0xA3, 0xBF), 7, 7, 8, 8)) << "？ centred";
    EXPECT_EQ(formOf(0xA1, 0xB8), unicode[0xFE41]) << "「 as ﹁";
    EXPECT_EQ(formOf(0xA1, 0xB0), TurnedClockwise(dot(3, 0)));
    EXPECT_TRUE(inkAt(TurnedClockwise(dot(3, 0)), 15, 3)) << "row 0 becomes the right column";
    EXPECT_EQ(formOf(0xB0, 0xA1), table->glyph(GlyphIndex(0xB0, 0xA1))) << "a character stays";
}

} // namespace
} // namespace tessavue
