// SPDX-License-Identifier: GPL-3.0-or-later
// tessavue-render --type-size, run as a program: each cell of a page drawn
// at 24 and 32 pixels is its glyph file's record, pixel for pixel, and the
// page is the 16-pixel page at that size.
#include "glyphs/fonts.h"
#include "glyphs/half_width.h"
#include "render/cell_metrics.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <QImage>
#include <gtest/gtest.h>
#include <random>

namespace tessavue {
namespace {

using testing::runProgram;

std::string randomRecords(unsigned seed, int count, int size) {
    std::mt19937 random(seed);
    std::string bytes(static_cast<std::size_t>(count) * GlyphRecordBytes(size), '\0');
    for (char& b : bytes) {
        b = static_cast<char>(random());
    }
    return bytes;
}

Glyph recordOf(const std::string& file, std::size_t index, int size) {
    Glyph glyph(size);
    const std::size_t bytes = GlyphRecordBytes(size);
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(index * bytes), bytes, glyph.begin());
    return glyph;
}

// Whether the cell of `glyph` at (x, y) on `page` is its ink in `ink` and
// `paper` elsewhere, for its first `width` columns.
bool cellIs(const QImage& page, int x, int y, const Glyph& glyph, int width, QRgb ink, QRgb paper) {
    for (int row = 0; row < glyph.side(); ++row) {
        for (int column = 0; column < width; ++column) {
            const QRgb expected = glyph.inkAt(column, row) ? ink : paper;
            if (page.pixel(x + column, y + row) != expected) {
                return false;
            }
        }
    }
    return true;
}

TEST(RenderTypeSize, EachCellIsItsRecordAndThePageIsThe16PixelPageScaled) {
    testing::TempDir dir;
    dir.write("cclib.16", randomRecords(1, GlyphTable::GlyphCount, 16));
    // 中文A on one line, 啊 on the next.
    const std::string text = dir.write("t.gb", "\xD6\xD0\xCE\xC4"
                                               "A\n\xB0\xA1\n")
                                 .string();
    for (const int size : {24, 32}) {
        const std::string n = std::to_string(size);
        const std::string simplified = randomRecords(2, GlyphTable::GlyphCount, size);
        const std::string unicode = randomRecords(3, UnicodeGlyphCount, size);
        dir.write("cclib." + n, simplified);
        dir.write("cclibu." + n, unicode);
        const std::string out = dir.file("p" + n + ".png").string();
        const auto drawn = runProgram(
            TESSAVUE_RENDER, {"-o", out, "--size", "300x100", "--type-size", n, "--ink", "#000000",
                              "--paper", "#FFFFFF", "--font-dir", dir.path().string(), text});
        ASSERT_EQ(drawn.status, 0) << drawn.err;
        const QImage page =
            QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32);
        const CellMetrics cells{size};
        ASSERT_EQ(page.size(), QSize(cells.scaled(300 - 16), cells.scaled(100)));
        const QRgb ink = qRgb(0, 0, 0);
        const QRgb paper = qRgb(255, 255, 255);
        const int left = cells.lineLeft();
        const int top = cells.pageTop();
        const auto glyph = [&](std::uint8_t first, std::uint8_t second) {
            return recordOf(simplified, static_cast<std::size_t>(GlyphIndex(first, second) - 1),
                            size);
        };
        EXPECT_TRUE(cellIs(page, left, top + cells.inkTop(), glyph(0xD6, 0xD0), size, ink, paper))
            << "中 at " << size;
        EXPECT_TRUE(
            cellIs(page, left + size, top + cells.inkTop(), glyph(0xCE, 0xC4), size, ink, paper))
            << "文";
        // A: the Unicode file's record moved from its place in the cell to
        // the left, half the cell wide, from the line's top.
        const Glyph letter = MovedLeft(recordOf(unicode, 'A', size), HalfWidthShift('A', size));
        EXPECT_TRUE(cellIs(page, left + 2 * size, top, letter, size / 2, ink, paper)) << "A";
        EXPECT_TRUE(cellIs(page, left, top + cells.lineStep(6) + cells.inkTop(), glyph(0xB0, 0xA1),
                           size, ink, paper))
            << "啊 a line step (the gap scaled) below";
    }
    // Without a size's files, refused naming the file.
    const auto missing =
        runProgram(TESSAVUE_RENDER, {"-o", dir.file("x.png").string(), "--type-size", "32", "--set",
                                     "original", "--font-dir", dir.path().string(), text});
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("cclibf.32"), std::string::npos) << missing.err;
}

} // namespace
} // namespace tessavue
