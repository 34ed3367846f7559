// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/glyph_table.h"
#include "mkfont/glyph_records.h"
#include "mkfont/glyph_sets.h"
#include "mkfont/placement.h"

#include <gtest/gtest.h>
#include <map>

namespace tessavue::mkfont {
namespace {

TEST(MkfontRecords, RecordPairsAreTheMainRowsOfGlyphIndex) {
    for (int k = 1; k <= GlyphTable::GlyphCount; ++k) {
        const BytePair pair = RecordPair(k);
        const bool symbolRow = pair.first >= 0xA1 && pair.first <= 0xA7;
        const bool characterRow = pair.first >= 0xB0 && pair.first <= 0xF7;
        ASSERT_TRUE(symbolRow == (k < FirstCharacterRecord) && (symbolRow || characterRow)) << k;
        ASSERT_TRUE(pair.second >= 0xA1 && pair.second <= 0xFE) << k;
        ASSERT_EQ(GlyphIndex(pair.first, pair.second), k);
    }
}

// A glyph with one pixel set per row, in column `column`.
SourceGlyph columnGlyph(int width, int column) {
    SourceGlyph glyph;
    glyph.width = width;
    glyph.rows.fill(static_cast<std::uint16_t>(0x8000 >> column));
    return glyph;
}

// The column of the ink in every row of `record`, or -1 when the rows
// disagree or hold other ink.
int inkColumn(const Glyph& record) {
    int found = -1;
    for (int row = 0; row < 16; ++row) {
        const int bits = record[static_cast<std::size_t>(2 * row)] << 8 |
                         record[static_cast<std::size_t>(2 * row + 1)];
        int column = -1;
        for (int c = 0; c < 16; ++c) {
            if (bits == (0x8000 >> c)) {
                column = c;
            }
        }
        if (column < 0 || (found >= 0 && column != found)) {
            return -1;
        }
        found = column;
    }
    return found;
}

TEST(MkfontPlacement, HalfWidthGlyphsSitAsInAChineseFont) {
    struct Case {
        char32_t code;
        int width;
        int column; // of the ink in the glyph
        int placed; // of the ink in the record
    };
    const Case cases[] = {
        {0x2018, 8, 0, 8},                        // ‘ opens: against the right edge
        {0x201C, 8, 7, 15},                       // “
        {0x3008, 8, 0, 8},                        // 〈
        {U'(', 8, 0, 8},      {0x2019, 8, 7, 7},  // ’ closes: against the left edge
        {0x201D, 8, 0, 0},                        // ”
        {U')', 8, 3, 3},      {0x03B1, 8, 0, 4},  // α: centred
        {0x00B7, 8, 7, 11},   {0x2018, 16, 3, 3}, // full width glyphs stay as they are
        {0x4E2D, 16, 15, 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inkColumn(placeGlyph(c.code, columnGlyph(c.width, c.column))), c.placed)
            << std::hex << static_cast<int>(c.code);
    }
}

// Records of the fixture below, each found through GlyphIndex from its pair.
int record(std::uint8_t first, std::uint8_t second) {
    return GlyphIndex(first, second);
}

class MkfontSets : public ::testing::Test {
protected:
    // A font with a distinct glyph for each character: its ink column.
    void add(char32_t code, int column, int width = 16) {
        font_[code] = columnGlyph(width, column);
    }

    GlyphSets build(const std::map<char32_t, std::u32string>& traditional) {
        return buildGlyphSets(font_, [&](char32_t c) {
            const auto it = traditional.find(c);
            return it == traditional.end() ? std::u32string{c} : it->second;
        });
    }

    SourceFont font_;
};

TEST_F(MkfontSets, RecordsHoldTheirCharactersAndTheRestIsBlank) {
    add(0x3000, 1);    // A1A1, record 1
    add(0x2018, 0, 8); // A1AE ‘
    add(0x03B1, 0, 8); // A6C1 α
    add(0x554A, 2);    // B0A1 啊, record 659
    add(0x4E2D, 3);    // D6D0 中
    add(0x9F44, 4);    // F7FE 齄, record 7426
    add(0x20AC, 5);    // no GB2312 character
    const GlyphSets sets = build({});
    const auto at = [&](int k) {
        return inkColumn(sets.simplified.records[static_cast<std::size_t>(k - 1)]);
    };
    EXPECT_EQ(at(1), 1);
    // An opening quote, set against the character after it.
    EXPECT_EQ(at(record(0xA1, 0xAE)), 14);
    EXPECT_EQ(at(record(0xA6, 0xC1)), 4);
    EXPECT_EQ(at(659), 2);
    EXPECT_EQ(at(4278), 3);
    EXPECT_EQ(at(7426), 4);
    int empty = 0;
    for (const auto& glyph : sets.simplified.records) {
        empty += glyph == Glyph{};
    }
    EXPECT_EQ(empty, GlyphTable::GlyphCount - 6);
    EXPECT_EQ(sets.simplified.blank, GlyphTable::GlyphCount - 6);
    EXPECT_EQ(sets.original.records, sets.simplified.records);
    EXPECT_EQ(sets.differing, 0);
}

TEST_F(MkfontSets, OriginalSetTakesSingleTraditionalCharactersTheFontHas) {
    add(0x30FB, 1); // A1A4 ・: symbol rows are never converted
    add(0x02C9, 2); // A1A5 ˉ
    add(0x9A6C, 3); // C2ED 马 -> 馬, which the font has
    add(0x99AC, 4);
    add(0x53D1, 5); // B7A2 发 -> 發, which it lacks
    add(0x4E2D, 6); // D6D0 中 -> 中
    add(0x5417, 7); // C2F0 吗 -> two characters
    add(0x9EBD, 8); // 麽
    const GlyphSets sets = build(
        {{0x30FB, U"\u02C9"}, {0x9A6C, U"\u99AC"}, {0x53D1, U"\u767C"}, {0x5417, U"\u55CE\u9EBD"}});
    const auto original = [&](int k) {
        return inkColumn(sets.original.records[static_cast<std::size_t>(k - 1)]);
    };
    EXPECT_EQ(original(record(0xA1, 0xA4)), 1);
    EXPECT_EQ(original(record(0xC2, 0xED)), 4);
    EXPECT_EQ(inkColumn(sets.simplified.records[static_cast<std::size_t>(record(0xC2, 0xED) - 1)]),
              3);
    EXPECT_EQ(original(record(0xB7, 0xA2)), 5);
    EXPECT_EQ(original(record(0xD6, 0xD0)), 6);
    EXPECT_EQ(original(record(0xC2, 0xF0)), 7);
    EXPECT_EQ(sets.differing, 1);
    EXPECT_EQ(sets.original.blank, sets.simplified.blank);
}

} // namespace
} // namespace tessavue::mkfont

namespace tessavue::mkfont {
namespace {

Glyph rowsOf(std::initializer_list<std::uint16_t> rows) {
    Glyph record{};
    std::size_t row = 0;
    for (const std::uint16_t bits : rows) {
        record[2 * row] = static_cast<std::uint8_t>(bits >> 8);
        record[2 * row + 1] = static_cast<std::uint8_t>(bits & 0xFF);
        ++row;
    }
    return record;
}

TEST(MkfontUnicode, RecordKIsTheGlyphOfUPlusKPlacedAsTheSetsPlaceIt) {
    SourceFont font;
    SourceGlyph wide;
    wide.rows.fill(0xFFFF);
    font[0x4E2D] = wide; // 中, full width
    SourceGlyph letter;
    letter.width = 8;
    letter.rows.fill(0x1800);
    font[U'A'] = letter;
    // Box drawing, half width: ─ (row 7) and │ (column 4).
    SourceGlyph across;
    across.width = 8;
    across.rows[7] = 0xFF00;
    font[0x2500] = across;
    SourceGlyph down;
    down.width = 8;
    down.rows.fill(0x0800);
    font[0x2502] = down;
    int blank = 0;
    const std::vector<Glyph> records = buildUnicodeSet(font, nullptr, blank);
    ASSERT_EQ(records.size(), 0x10000U);
    // Ａ (U+FF21, GB2312's A3C1) too: drawn by the font's A, as it has no
    // full-width form.
    EXPECT_EQ(blank, 0x10000 - 5);
    EXPECT_TRUE(HasInk(records[0xFF21]));
    EXPECT_EQ(records[0x4E2D], placeGlyph(0x4E2D, wide));
    EXPECT_EQ(records[U'A'], placeGlyph(U'A', letter)) << "a half-width glyph centred";
    EXPECT_EQ(records[0x2500][2 * 7], 0xFF);
    EXPECT_EQ(records[0x2500][2 * 7 + 1], 0xFF) << "─ runs on edge to edge";
    EXPECT_EQ(records[0x2502],
              rowsOf({0x0040, 0x0040, 0x0040, 0x0040, 0x0040, 0x0040, 0x0040, 0x0040, 0x0040,
                      0x0040, 0x0040, 0x0040, 0x0040, 0x0040, 0x0040, 0x0040}))
        << "│ stays one pixel wide";
    EXPECT_EQ(records[0x4E00], Glyph{}) << "what the font lacks is blank";
}

} // namespace
} // namespace tessavue::mkfont
