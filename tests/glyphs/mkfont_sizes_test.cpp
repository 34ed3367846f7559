// SPDX-License-Identifier: GPL-3.0-or-later
// tessavue-mkfont --size: glyph files of 24 and 32 pixels from a bitmap font
// with a strike of that size and from an outline font drawn at it, their
// records numbered as at 16 pixels, and the refusals.
#include "glyphs/fonts.h"
#include "mkfont/glyph_records.h"
#include "mkfont/mkfont_run.h"
#include "mkfont_outcome.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace tessavue::mkfont {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

Glyph recordOf(const std::string& file, std::size_t index, int size) {
    Glyph glyph(size);
    const auto bytes = static_cast<std::size_t>(GlyphRecordBytes(size));
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(index * bytes), bytes, glyph.begin());
    return glyph;
}

// A 24-pixel BDF font, by Unicode: 中 a frame around the whole cell, A a
// column at its glyph's second pixel, 12 wide.
std::string font24() {
    std::string frame = "FFFFFF\n";
    for (int i = 0; i < 22; ++i) {
        frame += "800001\n";
    }
    frame += "FFFFFF\n";
    std::string column;
    for (int i = 0; i < 24; ++i) {
        column += "4000\n";
    }
    return "STARTFONT 2.1\nFONT test24\nSIZE 24 75 75\nFONTBOUNDINGBOX 24 24 0 -4\n"
           "STARTPROPERTIES 4\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n"
           "FONT_ASCENT 20\nFONT_DESCENT 4\nENDPROPERTIES\nCHARS 2\n"
           "STARTCHAR zhong\nENCODING 20013\nSWIDTH 1000 0\nDWIDTH 24 0\nBBX 24 24 0 -4\nBITMAP\n" +
           frame +
           "ENDCHAR\nSTARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 12 0\nBBX 12 24 0 -4\n"
           "BITMAP\n" +
           column + "ENDCHAR\nENDFONT\n";
}

TEST(MkfontSizes, FromABitmapStrikeOfTheSize) {
    TempDir dir;
    const auto input = dir.write("f24.bdf", font24());
    const auto out = dir.file("out");
    fs::create_directory(out);
    const Outcome sets = run({"--size", "24", "--input", input.string(), "--output", out.string()});
    ASSERT_EQ(sets.status, 0) << sets.err;
    const Outcome unicode = run(
        {"--size", "24", "--input", input.string(), "--set", "unicode", "--output", out.string()});
    ASSERT_EQ(unicode.status, 0) << unicode.err;
    const std::string simplified = contents(out / "cclib.24");
    ASSERT_EQ(simplified.size(), 7426U * 72);
    EXPECT_EQ(contents(out / "cclibf.24").size(), 7426U * 72);
    const std::string codes = contents(out / "cclibu.24");
    ASSERT_EQ(codes.size(), 65536U * 72);
    EXPECT_FALSE(fs::exists(out / "cclib.16"));
    // 中 (D6D0) as drawn, a frame on the cell's edges.
    const Glyph zhong = recordOf(simplified, GlyphIndex(0xD6, 0xD0) - 1, 24);
    EXPECT_TRUE(zhong.inkAt(0, 0) && zhong.inkAt(23, 0) && zhong.inkAt(0, 23) &&
                zhong.inkAt(23, 23));
    EXPECT_FALSE(zhong.inkAt(1, 1));
    EXPECT_EQ(zhong, recordOf(codes, 0x4E2D, 24));
    // A half-width: centred, a quarter of the cell (6) in, its column at 7.
    const Glyph a = recordOf(codes, 'A', 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            ASSERT_EQ(a.inkAt(x, y), x == 7) << x << "," << y;
        }
    }
    EXPECT_NE(sets.out.find("7426 records, 7424 left blank"), std::string::npos) << sets.out;
}

TEST(MkfontSizes, FromAnOutlineFontDrawnAtTheSize) {
    TempDir dir;
    // 中 with ink in its corners and a bar, A a column: as .hex, made into
    // an outline font of pixel squares by the build's own maker.
    std::string zhong = "C003";
    for (int i = 1; i < 15; ++i) {
        zhong += i == 7 ? "0FF0" : "0000";
    }
    zhong += "C003";
    const auto hex =
        dir.write("tiny.hex", "4E2D:" + zhong + "\n0041:" + std::string(32, '0') + "\n");
    const auto ttf = dir.file("tiny.ttf");
    const auto made = testing::runProgram(
        TESSAVUE_FONT_PYTHON, {TESSAVUE_MAKE_OUTLINE_FONT, hex.string(), ttf.string(), "Tiny"});
    ASSERT_EQ(made.status, 0) << made.err;
    const auto out = dir.file("out");
    fs::create_directory(out);
    // Without hinting a font of pixel squares is its 16-pixel self doubled.
    const Outcome exact = run({"--size", "32", "--no-hinting", "--input", ttf.string(), "--set",
                               "simplified", "--output", out.string()});
    ASSERT_EQ(exact.status, 0) << exact.err;
    const std::string file = contents(out / "cclib.32");
    ASSERT_EQ(file.size(), 7426U * 128);
    const Glyph drawn = recordOf(file, GlyphIndex(0xD6, 0xD0) - 1, 32);
    int wrong = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const char digit = zhong[static_cast<std::size_t>(y / 2 * 4 + x / 2 / 4)];
            const int nibble = digit <= '9' ? digit - '0' : digit - 'A' + 10;
            const bool ink = (nibble >> (3 - x / 2 % 4) & 1) != 0;
            wrong += drawn.inkAt(x, y) == ink ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
    // With hinting (FreeType's own, as the font has none) the glyph is drawn
    // too; a 24-pixel run works the same way.
    const Outcome hinted = run(
        {"--size", "24", "--input", ttf.string(), "--set", "simplified", "--output", out.string()});
    ASSERT_EQ(hinted.status, 0) << hinted.err;
    EXPECT_TRUE(HasInk(recordOf(contents(out / "cclib.24"), GlyphIndex(0xD6, 0xD0) - 1, 24)));
}

// The files the build made from Debian's fonts: of their sizes, numbered as
// at 16 pixels, every GB2312 character drawn.
TEST(MkfontSizes, TheBuildsLargerFilesDrawEveryGb2312Character) {
    const fs::path dir = TESSAVUE_GLYPH_DIR;
    if (!fs::exists(dir / "cclib.24")) {
        GTEST_SKIP() << "the build made no larger glyph files (their fonts were missing)";
    }
    for (const int size : {24, 32}) {
        const std::string n = std::to_string(size);
        EXPECT_EQ(fs::file_size(dir / ("cclibu." + n)), 65536U * GlyphRecordBytes(size));
        for (const char* set : {"cclib.", "cclibf."}) {
            const std::string file = contents(dir / (set + n));
            ASSERT_EQ(file.size(), 7426U * GlyphRecordBytes(size)) << set << n;
            int blank = 0;
            for (int k = 1; k <= 7426; ++k) {
                const auto code = CodePointOfPair(RecordPair(k));
                if (code && *code != 0x3000 && !HasInk(recordOf(file, k - 1, size))) {
                    ++blank;
                }
            }
            EXPECT_EQ(blank, 0) << set << n;
        }
    }
}

TEST(MkfontSizes, RefusesWhatCannotMakeTheSize) {
    TempDir dir;
    const auto hex = dir.write("tiny.hex", "4E2D:" + std::string(64, '1') + "\n");
    const auto bdf = dir.write("f24.bdf", font24());
    const auto out = dir.file("out");
    fs::create_directory(out);
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--size", "20"}, "--size takes 16, 24 or 32, not 20"},
        {{"--size", "24", "--input", hex.string()}, "a .hex font is 16 pixels high"},
        {{"--size", "32", "--input", bdf.string()}, "has no 32-pixel bitmap strike"},
        {{"--face", "x"}, "--face takes a face's number"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--output", out.string()});
        const Outcome refused = run(args);
        EXPECT_NE(refused.status, 0);
        EXPECT_NE(refused.err.find(c.says), std::string::npos) << refused.err;
    }
    EXPECT_TRUE(fs::is_empty(out)) << "nothing written";
}

} // namespace
} // namespace tessavue::mkfont
