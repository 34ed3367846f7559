// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph files of 24 and 32 pixels beside the 16-pixel ones: their
// names, records and how they are found and read.
#include "base/run_time_error.h"
#include "glyphs/fonts.h"
#include "glyphs/half_width.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <string>

namespace tessavue {
namespace {

using testing::TempDir;

// Record k of a file of `size` pixels: its bytes each (k * 7 + i) mod 256.
std::string numberedFile(int records, int size, int first) {
    std::string bytes;
    for (int k = first; k < first + records; ++k) {
        for (int i = 0; i < GlyphRecordBytes(size); ++i) {
            bytes += static_cast<char>(k * 7 + i);
        }
    }
    return bytes;
}

TEST(GlyphSizes, RecordsAreNumberedAsAt16PixelsInRowsOfWholeBytes) {
    // Where a character's record lies in its file: the GB2312 files by
    // GlyphIndex (from 1), the Unicode file by code point (from 0).
    const struct {
        int size;
        int rowBytes;
        int recordBytes;
        const char* simplified;
        long offsetOfZhong; // 中, D6D0
        long offsetOfA;     // U+0041 in the Unicode file
    } cases[] = {
        {16, 2, 32, "cclib.16", (GlyphIndex(0xD6, 0xD0) - 1) * 32L, 0x41 * 32L},
        {24, 3, 72, "cclib.24", (GlyphIndex(0xD6, 0xD0) - 1) * 72L, 0x41 * 72L},
        {32, 4, 128, "cclib.32", (GlyphIndex(0xD6, 0xD0) - 1) * 128L, 0x41 * 128L},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlyphRowBytes(c.size), c.rowBytes);
        EXPECT_EQ(GlyphRecordBytes(c.size), c.recordBytes);
        EXPECT_EQ(GlyphFileName(SimplifiedFontFile, c.size), c.simplified);
        EXPECT_EQ(GlyphFileName(UnicodeFontFile, c.size), "cclibu." + std::to_string(c.size));

        TempDir dir;
        dir.write(c.simplified, numberedFile(GlyphTable::GlyphCount, c.size, 1));
        dir.write(GlyphFileName(UnicodeFontFile, c.size),
                  numberedFile(UnicodeGlyphCount, c.size, 0));
        dir.write("cclibf.16", std::string(GlyphTable::GlyphCount * 32, '\0'));
        FontFiles fonts;
        bool FontSimp = false;
        ASSERT_TRUE(FindFonts(fonts, FontSimp, dir.path().string()));
        EXPECT_TRUE(fonts.at(c.size).simplified);
        EXPECT_TRUE(fonts.at(c.size).unicode);
        EXPECT_EQ(fonts.at(c.size).original, c.size == 16);
        GlyphTable table(c.size);
        LoadFont(fonts, true, table);
        const Glyph& zhong = table.glyph(table.numberOf(0xD6, 0xD0));
        ASSERT_EQ(zhong.side(), c.size);
        const long k = c.offsetOfZhong / c.recordBytes + 1;
        EXPECT_EQ(zhong[0], static_cast<std::uint8_t>(k * 7)) << c.size;
        EXPECT_EQ(zhong[static_cast<std::size_t>(c.recordBytes - 1)],
                  static_cast<std::uint8_t>(k * 7 + c.recordBytes - 1));
        const UnicodeGlyphs unicode = LoadUnicodeGlyphs(fonts, c.size);
        ASSERT_FALSE(unicode.empty());
        EXPECT_EQ(unicode.side(), c.size);
        EXPECT_EQ(unicode[0x41][0], static_cast<std::uint8_t>(0x41 * 7)) << c.size;
        EXPECT_EQ(unicode[0xFFFF][1], static_cast<std::uint8_t>(0xFFFF * 7 + 1));
    }
}

TEST(GlyphSizes, AFileOfAnotherLengthIsNoUnicodeFileAndWhatIsMissingIsNamed) {
    TempDir dir;
    dir.write("cclib.16", std::string(GlyphTable::GlyphCount * 32, '\0'));
    dir.write("cclib.24", numberedFile(GlyphTable::GlyphCount, 24, 1));
    // A 16-pixel Unicode file under the 24-pixel name.
    dir.write("cclibu.24", numberedFile(UnicodeGlyphCount, 16, 0));
    FontFiles fonts;
    bool FontSimp = true;
    ASSERT_TRUE(FindFonts(fonts, FontSimp, dir.path().string()));
    EXPECT_TRUE(LoadUnicodeGlyphs(fonts, 24).empty());
    EXPECT_EQ(MissingFileAt(fonts, true, 24), "");
    EXPECT_EQ(MissingFileAt(fonts, false, 24), "cclibf.24");
    EXPECT_EQ(MissingFileAt(fonts, true, 32), "cclib.32");
    dir.write("cclib.32", numberedFile(GlyphTable::GlyphCount, 32, 1));
    ASSERT_TRUE(FindFonts(fonts, FontSimp, dir.path().string()));
    EXPECT_EQ(MissingFileAt(fonts, true, 32), "cclibu.32");
    // A file cut short after it was found: the table keeps what it read.
    dir.write("cclib.32", numberedFile(10, 32, 1));
    GlyphTable table(32);
    EXPECT_THROW(LoadFont(fonts, true, table), RunTimeError);
    EXPECT_EQ(table.glyph(10)[0], static_cast<std::uint8_t>(70));
}

TEST(GlyphSizes, AHalfWidthGlyphIsReadBackFromItsPlaceInTheCell) {
    const struct {
        char32_t code;
        int shift24;
        int shift32;
    } cases[] = {{U'A', 6, 8}, {U'(', 12, 16}, {U')', 0, 0}, {0x201C, 12, 16}};
    for (const auto& c : cases) {
        EXPECT_EQ(HalfWidthShift(c.code, 24), c.shift24);
        EXPECT_EQ(HalfWidthShift(c.code, 32), c.shift32);
    }
    Glyph placed(24);
    placed.setInk(6, 3);
    placed.setInk(17, 20);
    const Glyph moved = MovedLeft(placed, 6);
    EXPECT_TRUE(moved.inkAt(0, 3));
    EXPECT_TRUE(moved.inkAt(11, 20));
    EXPECT_FALSE(moved.inkAt(6, 3));
}

} // namespace
} // namespace tessavue
