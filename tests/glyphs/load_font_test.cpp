// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/run_time_error.h"
#include "font_fixture.h"
#include "glyphs/fonts.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace tessavue {
namespace {

using testing::glyphFileBytes;
using testing::numberedGlyph;
using testing::TempDir;
namespace fs = std::filesystem;

constexpr int Count = GlyphTable::GlyphCount;

FontFiles fontsIn(const TempDir& dir) {
    FontFiles fonts;
    fonts.FontDir = dir.path().string() + "/";
    return fonts;
}

// A table whose every glyph is filled with `fill`, to see what a load
// replaced.
std::unique_ptr<GlyphTable> filledTable(std::uint8_t fill) {
    auto table = std::make_unique<GlyphTable>();
    for (int k = 1; k <= Count; ++k) {
        table->glyph(k).fill(fill);
    }
    return table;
}

// The error text LoadFont raises, or "" when it loads.
std::string loadError(const FontFiles& fonts, bool FontSimp, GlyphTable& table) {
    try {
        LoadFont(fonts, FontSimp, table);
    } catch (const RunTimeError& error) {
        return error.what();
    }
    return "";
}

// Whether glyphs 1 to `records` are the numbered ones of `seed`.
::testing::AssertionResult holdsNumbered(const GlyphTable& table, int records, int seed) {
    for (int k = 1; k <= records; ++k) {
        if (table.glyph(k) != numberedGlyph(k, seed)) {
            return ::testing::AssertionFailure() << "glyph " << k << " is not record " << k;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(LoadFont, ReadsTheFileThatFontSimpSelects) {
    TempDir dir;
    dir.write(SimplifiedFontFile, glyphFileBytes(Count, 1));
    dir.write(OriginalFontFile, glyphFileBytes(Count, 2));
    for (const bool simplified : {true, false}) {
        auto table = filledTable(0xEE);
        EXPECT_EQ(loadError(fontsIn(dir), simplified, *table), "");
        EXPECT_TRUE(holdsNumbered(*table, Count, simplified ? 1 : 2));
    }
}

TEST(LoadFont, IgnoresBytesAfterTheLastRecord) {
    TempDir dir;
    dir.write(SimplifiedFontFile, glyphFileBytes(Count, 0, std::string(1000, '\xAB')));
    auto table = filledTable(0xEE);
    EXPECT_EQ(loadError(fontsIn(dir), true, *table), "");
    EXPECT_TRUE(holdsNumbered(*table, Count, 0));
}

TEST(LoadFont, ShortFileFailsAndKeepsTheGlyphsRead) {
    struct Case {
        int records;
        int partBytes;
    };
    const Case cases[] = {{0, 0}, {0, 31}, {100, 5}, {Count - 1, 0}, {Count - 1, 31}};
    for (const auto& c : cases) {
        TempDir dir;
        dir.write(SimplifiedFontFile,
                  glyphFileBytes(c.records, 0,
                                 std::string(static_cast<std::size_t>(c.partBytes), '\x55')));
        auto table = filledTable(0xEE);
        EXPECT_EQ(loadError(fontsIn(dir), true, *table), "Read beyond end of file") << c.records;
        EXPECT_TRUE(holdsNumbered(*table, c.records, 0));
        // The record that is only partly there leaves its glyph as it was.
        Glyph untouched{};
        untouched.fill(0xEE);
        for (int k = c.records + 1; k <= Count; ++k) {
            ASSERT_EQ(table->glyph(k), untouched) << c.records << " records, glyph " << k;
        }
    }
}

TEST(LoadFont, ErrorsCarryTheSystemTexts) {
    TempDir dir;
    fs::create_directory(dir.file(SimplifiedFontFile));
    ASSERT_EQ(::mkfifo(dir.file(OriginalFontFile).c_str(), 0644), 0);
    TempDir empty;
    FontFiles missingFolder;
    missingFolder.FontDir = empty.file("gone").string() + "/";
    struct Case {
        FontFiles fonts;
        bool FontSimp;
        std::string error;
    };
    const Case cases[] = {
        {fontsIn(empty), true, "File not found"},
        {missingFolder, false, "File not found"},
        {fontsIn(dir), true, "File access denied"},  // a folder
        {fontsIn(dir), false, "File access denied"}, // a FIFO: must not wait for a writer
    };
    for (const auto& c : cases) {
        auto table = filledTable(0xEE);
        EXPECT_EQ(loadError(c.fonts, c.FontSimp, *table), c.error) << FontPath(c.fonts, c.FontSimp);
    }
}

TEST(LoadFont, UnreadableFileIsAccessDenied) {
    TempDir dir;
    const auto path = dir.write(SimplifiedFontFile, glyphFileBytes(Count));
    fs::permissions(path, fs::perms::none);
    const FontFiles fonts = fontsIn(dir);
    // Without root's rights the mode applies, so the load must fail; were
    // the rights not dropped, it would load and the check would fail.
    EXPECT_TRUE(testing::runWithoutRootRights([&] {
        auto table = std::make_unique<GlyphTable>();
        return loadError(fonts, true, *table) == "File access denied";
    }));
}

TEST(LoadFont, ReadOnlyFileInReadOnlyFolderLoads) {
    TempDir dir;
    const auto folder = dir.file("fonts");
    fs::create_directory(folder);
    const auto path = dir.write("fonts/cclibf.16", glyphFileBytes(Count, 3));
    fs::permissions(path, fs::perms(0444));
    fs::permissions(folder, fs::perms(0555));
    FontFiles fonts;
    fonts.FontDir = folder.string() + "/";
    EXPECT_TRUE(testing::runWithoutRootRights([&] {
        // The rights really are those of an ordinary user: the file cannot
        // be opened for writing.
        const int fd = ::open(path.c_str(), O_RDWR);
        if (fd >= 0) {
            ::close(fd);
            return false;
        }
        auto table = std::make_unique<GlyphTable>();
        return loadError(fonts, false, *table).empty() && holdsNumbered(*table, Count, 3);
    }));
}

} // namespace
} // namespace tessavue

namespace tessavue {
namespace {

// A Unicode glyph file whose record k holds k in its first two bytes.
std::string unicodeFileBytes(std::size_t records = UnicodeGlyphCount) {
    std::string bytes(records * GlyphTable::GlyphBytes, '\0');
    for (std::size_t k = 0; k < records; ++k) {
        bytes[k * GlyphTable::GlyphBytes] = static_cast<char>(k >> 8);
        bytes[k * GlyphTable::GlyphBytes + 1] = static_cast<char>(k & 0xFF);
        bytes[k * GlyphTable::GlyphBytes + 31] = 1;
    }
    return bytes;
}

// Two pairs of row A9 and one of A8 by GB2312's own mapping, for the test.
char32_t someRows(std::uint8_t first, std::uint8_t second) {
    if (first == 0xA9 && second == 0xA4) {
        return 0x2500; // ─
    }
    if (first == 0xA9 && second == 0xA6) {
        return 0x2502; // │
    }
    return first == 0xA8 && second == 0xA1 ? 0x0101 : 0; // ā
}

int numberIn(const Glyph& glyph) {
    return glyph[0] << 8 | glyph[1];
}

TEST(OwnRows, RowsA8AndA9AreDrawnFromTheUnicodeFileWhenItIsThere) {
    testing::TempDir dir;
    dir.write(SimplifiedFontFile, testing::glyphFileBytes(GlyphTable::GlyphCount));
    dir.write(UnicodeFontFile, unicodeFileBytes());
    FontFiles fonts;
    bool simplified = true;
    ASSERT_TRUE(FindFonts(fonts, simplified, dir.path().string()));
    EXPECT_TRUE(fonts.HaveUnicode);
    auto table = std::make_unique<GlyphTable>();
    LoadFont(fonts, true, *table);
    const UnicodeGlyphs unicode = LoadUnicodeGlyphs(fonts);
    ASSERT_FALSE(unicode.empty());
    DrawOwnRows(*table, unicode, someRows);
    EXPECT_EQ(numberIn(table->glyph(table->numberOf(0xA9, 0xA6))), 0x2502);
    EXPECT_EQ(numberIn(table->glyph(table->numberOf(0xA9, 0xA4))), 0x2500);
    EXPECT_EQ(numberIn(table->glyph(table->numberOf(0xA8, 0xA1))), 0x0101);
    // Every other pair as GlyphIndex gives it, the rows' unmapped ones too.
    for (const auto& [first, second] : {std::pair{0xB0, 0xA1}, std::pair{0xA9, 0xA5},
                                        std::pair{0xA1, 0xA1}, std::pair{0xF7, 0xFE}}) {
        EXPECT_EQ(
            table->numberOf(static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)),
            GlyphIndex(static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)));
    }
    // A second load of the other set keeps them.
    LoadFont(fonts, true, *table);
    EXPECT_EQ(numberIn(table->glyph(table->numberOf(0xA9, 0xA6))), 0x2502);
}

TEST(OwnRows, WithoutAWholeUnicodeFileTheRowsStayAsTheyWere) {
    for (const bool cut : {false, true}) {
        testing::TempDir dir;
        dir.write(SimplifiedFontFile, testing::glyphFileBytes(GlyphTable::GlyphCount));
        if (cut) {
            dir.write(UnicodeFontFile, unicodeFileBytes(0x3000));
        }
        FontFiles fonts;
        bool simplified = true;
        ASSERT_TRUE(FindFonts(fonts, simplified, dir.path().string()));
        auto table = std::make_unique<GlyphTable>();
        LoadFont(fonts, true, *table);
        const UnicodeGlyphs unicode = LoadUnicodeGlyphs(fonts);
        EXPECT_TRUE(unicode.empty()) << cut;
        DrawOwnRows(*table, unicode, someRows);
        EXPECT_EQ(table->numberOf(0xA9, 0xA6), GlyphIndex(0xA9, 0xA6)) << cut;
    }
}

} // namespace
} // namespace tessavue
