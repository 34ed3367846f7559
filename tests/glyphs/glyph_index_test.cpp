// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/glyph_table.h"

#include <array>
#include <gtest/gtest.h>

namespace tessavue {
namespace {

TEST(GlyphIndex, KnownPairs) {
    struct Case {
        std::uint8_t first;
        std::uint8_t second;
        int glyph;
    };
    const Case cases[] = {
        {0xA1, 0xA1, 1},   {0xA1, 0xFE, 94},  {0xA2, 0xA1, 95},   {0xA9, 0xFE, 846},
        {0xAA, 0xA1, 847}, {0xAA, 0xFE, 940}, {0xAB, 0xA1, 1},    {0xAC, 0xFE, 1},
        {0xAD, 0xA1, 377}, {0xB0, 0xA1, 659}, {0xD6, 0xD0, 4278}, {0xF7, 0xFE, 7426},
        {0x80, 0xA1, 1},   {0xA1, 0xA0, 1},   {0xA1, 0x00, 1},    {0xF8, 0xA0, 7426},
        {0xF8, 0xA1, 1},   {0xFF, 0xFF, 1},   {0xB0, 0x50, 578},  {0xA2, 0xFF, 189},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlyphIndex(c.first, c.second), c.glyph)
            << std::hex << int(c.first) << " " << int(c.second);
    }
}

// Where row `row` of the byte pairs begins in the font file: rows 1 to 10
// follow one another from record 1, rows 11 and 12 have no place, and row
// 13 starts over at record 377 (row 5's place). Rows beyond go on by 94.
int rowStart(int row) {
    constexpr int RowLength = 94;
    if (row <= 10) {
        return 1 + (row - 1) * RowLength;
    }
    return 377 + (row - 13) * RowLength;
}

// The glyph a pair should draw, found from where its row starts: the cell
// moves the place within the file, and any place outside it draws glyph 1.
int expectedGlyph(int first, int second) {
    const int row = first - 0xA0;
    const int cell = second - 0xA0;
    if (row == 11 || row == 12) {
        return 1;
    }
    const int place = rowStart(row) + cell - 1;
    return place >= 1 && place <= GlyphTable::GlyphCount ? place : 1;
}

TEST(GlyphIndex, EveryPairFollowsTheFileLayout) {
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            ASSERT_EQ(
                GlyphIndex(static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)),
                expectedGlyph(first, second))
                << std::hex << first << " " << second;
        }
    }
}

TEST(GlyphIndex, ProperPairsReachGlyphs377To940Twice) {
    // Proper pairs: first bytes A1 to F7 but AB and AC, second bytes A1 to FE.
    std::array<int, GlyphTable::GlyphCount + 1> reached{};
    for (int first = 0xA1; first <= 0xF7; ++first) {
        if (first == 0xAB || first == 0xAC) {
            continue;
        }
        for (int second = 0xA1; second <= 0xFE; ++second) {
            ++reached[static_cast<std::size_t>(
                GlyphIndex(static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)))];
        }
    }
    for (int k = 1; k <= GlyphTable::GlyphCount; ++k) {
        ASSERT_EQ(reached[static_cast<std::size_t>(k)], k >= 377 && k <= 940 ? 2 : 1) << k;
    }
}

} // namespace
} // namespace tessavue
