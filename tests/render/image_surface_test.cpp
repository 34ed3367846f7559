// SPDX-License-Identifier: GPL-3.0-or-later
// The QImage page against the plain one, and its text cells against what
// QPainter::drawText itself gives.
#include "fixtures.h"
#include "qt_surface/image_surface.h"
#include "render/memory_surface.h"
#include "render/page_view.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>
#include <random>

namespace tessavue {
namespace {

// Compares what ImageSurface leaves in its QImage with a second source, pixel by pixel. Pixels,
// glyphs and rectangles are sent to it and to a MemorySurface in the same order, so both must hold
// the same page at each check. Characters are compared with an image painted here by QPainter
// using the surface's own font. Where a test names its colours as Colour values, colourOfRgb and
// rgbOf translate between those and the image's pixels.
void expectSameImage(const QImage& actual, const QImage& expected, const std::string& what) {
    // The sizes must agree before pixels are read, as the loops follow the expected image. A
    // failed ASSERT leaves only this helper, so each wrong image gives one message and the calling
    // test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << what << " at " << x << "," << y;
        }
    }
}

TEST(ImageSurface, DrawsWhatThePlainSurfaceDrawsEdgesIncluded) {
    // Pixels, glyphs and rectangles at random places, many across or beyond
    // the edges, in random colours.
    constexpr int Width = 97;
    constexpr int Height = 61;
    const auto glyphs = testing::randomGlyphs(5);
    // Both seeds are fixed, so a failing step comes up again in the next run.
    std::mt19937 random(11);
    // Gives -30 to size + 29, so -30 to 126 for the width of 97. The remainder is cast to int
    // before 30 is taken off, as unsigned arithmetic would wrap instead of going negative.
    auto coordinate = [&](int size) { return static_cast<int>(random() % (size + 60)) - 30; };
    ImageSurface image(QSize(Width, Height));
    // The plain surface starts out white. The image has to as well, or pixels that nothing has
    // drawn on would differ at the first check.
    MemorySurface memory(Width, Height, clWhite);
    for (int step = 0; step < 3000; ++step) {
        const Colour colour = random() & 0xFFFFFF;
        const int x = coordinate(Width);
        const int y = coordinate(Height);
        switch (step % 3) {
        case 0:
            image.setPixel(x, y, colour);
            memory.setPixel(x, y, colour);
            break;
        case 1: {
            const Glyph& glyph = glyphs->glyph(1 + static_cast<int>(random() % 7426));
            image.setPixelBlock(x, y, glyph, colour);
            memory.setPixelBlock(x, y, glyph, colour);
            break;
        }
        default: {
            // The second corner is drawn independently of the first, so it may lie to the left of
            // it or above it. Both surfaces must treat such rectangles alike.
            const int x2 = coordinate(Width);
            const int y2 = coordinate(Height);
            image.setFillColour(colour);
            memory.setFillColour(colour);
            image.rectangle(x, y, x2, y2);
            memory.rectangle(x, y, x2, y2);
        }
        }
        // The full page is compared after every hundredth step, 30 times in all. The step in a
        // message is therefore where the difference was found, and its cause may lie up to 99
        // steps earlier.
        if (step % 100 == 99) {
            for (int py = 0; py < Height; ++py) {
                for (int px = 0; px < Width; ++px) {
                    ASSERT_EQ(colourOfRgb(image.image().pixel(px, py)), memory.pixel(px, py))
                        << "step " << step << " at " << px << "," << py;
                }
            }
        }
    }
}

TEST(ImageSurface, DrawingReachesTheImageWhileACopyOfItIsHeld) {
    // The shell may keep a copy while painting; the page must still be the
    // surface's image and every kind of drawing must reach it.
    ImageSurface surface(QSize(60, 40));
    // A QImage copy shares its pixels until one side is written to, and then that side gets pixels
    // of its own. With `held` alive, drawing through a pointer or painter kept from before could
    // miss the image the surface returns.
    const QImage held = surface.image();
    surface.setFillColour(0x00102030);
    surface.rectangle(0, 0, 60, 40);
    surface.setPixel(30, 30, 0x00FF0000);
    surface.setPixelBlock(2, 2, testing::filledGlyph(0xFF, 0xFF), 0x0000FF00);
    surface.setPenPos({40, 5});
    surface.drawText('A');
    const QImage& page = surface.image();
    // Each point shows one kind of drawing: (5, 30) was touched by the rectangle alone, (30, 30)
    // by setPixel, and (10, 10) lies within the solid glyph placed at (2, 2).
    EXPECT_EQ(colourOfRgb(page.pixel(5, 30)), 0x00102030U);
    EXPECT_EQ(colourOfRgb(page.pixel(30, 30)), 0x00FF0000U);
    EXPECT_EQ(colourOfRgb(page.pixel(10, 10)), 0x0000FF00U);
    EXPECT_EQ(surface.penPos().x, 40 + surface.charSize().width());
}

TEST(TextFont, FixedsysOrUnifontWithoutAntialiasing) {
    ImageSurface surface(QSize(8, 8));
    // QFontInfo tells which font was really matched, while the QFont itself would only repeat the
    // family asked for.
    const QString family = QFontInfo(surface.font()).family();
    EXPECT_TRUE(family == "Fixedsys" || family == "Unifont") << family.toStdString();
    EXPECT_EQ(surface.charSize(), QSize(8, 16)) << "the 8 x 16 cell of Unifont";
    // Every pixel of every cell is ink or background.
    surface.setTextColour(0x00FF0000);
    surface.setFillColour(0x0000FF00);
    for (int c = 0; c < 0x80; ++c) {
        // The page shrinks to a single cell, so all its pixels belong to the character.
        // Antialiasing would blend the two colours into a third and fail the check below.
        surface.resize(surface.charSize());
        surface.setPenPos({0, 0});
        surface.drawText(static_cast<std::uint8_t>(c));
        for (int y = 0; y < surface.charSize().height(); ++y) {
            for (int x = 0; x < surface.charSize().width(); ++x) {
                const Colour pixel = colourOfRgb(surface.image().pixel(x, y));
                ASSERT_TRUE(pixel == 0x00FF0000 || pixel == 0x0000FF00)
                    << c << " at " << x << "," << y;
            }
        }
    }
}

TEST(TextCells, ExactlyThePixelsOfDrawTextWithOpaqueBackground) {
    constexpr QSize Size(40, 30);
    ImageSurface surface(Size);
    const QFontMetrics metrics(surface.font());
    struct Colours {
        Colour text, fill;
    };
    // The second pair must replace the cells the first one made.
    for (const Colours colours : {Colours{clGreen, clWhite}, Colours{0x00123456, 0x00FEDCBA}}) {
        surface.setTextColour(colours.text);
        surface.setFillColour(colours.fill);
        for (int c = 0x20; c < 0x7F; ++c) {
            // With a cell of 8 x 16 on a page of 40 x 30, the first position lies wholly inside,
            // the second is cut at the left, the third at the right and bottom (36 + 8 and 20 + 16
            // go beyond), and the fourth at the top.
            for (const PenPos pen : {PenPos{5, 3}, PenPos{-3, 4}, PenPos{36, 20}, PenPos{2, -9}}) {
                // Resizing also clears the page to the fill colour, which removes the previous
                // character and matches the fill of the expected image.
                surface.resize(Size);
                surface.setPenPos(pen);
                surface.drawText(static_cast<std::uint8_t>(c));
                EXPECT_EQ(surface.penPos(),
                          (PenPos{pen.x + metrics.horizontalAdvance(QChar(c)), pen.y}));

                QImage expected(Size, QImage::Format_RGB32);
                expected.fill(rgbOf(colours.fill));
                QPainter painter(&expected);
                painter.setFont(surface.font());
                painter.setPen(QColor(rgbOf(colours.text)));
                painter.setBackgroundMode(Qt::OpaqueMode);
                painter.setBackground(QColor(rgbOf(colours.fill)));
                // QPainter places text by its baseline, while the pen position is the top of the
                // cell, so the ascent is added.
                painter.drawText(QPoint(pen.x, pen.y + metrics.ascent()), QString(QChar(c)));
                painter.end();
                expectSameImage(surface.image(), expected, "character " + std::to_string(c));
            }
        }
    }
}

TEST(TextCells, TabAndControlBytesTakeOneCell) {
    ImageSurface surface(QSize(60, 30));
    const QSize cell = surface.charSize();
    surface.setTextColour(0x00FF0000);
    surface.setFillColour(0x000000FF);
    for (const std::uint8_t c : {0x00, 0x01, 0x09, 0x0B, 0x1B, 0x1F, 0x7F}) {
        // The page is cleared in white before the fill colour changes, so the cell's background
        // can be told from the page around it.
        surface.setFillColour(clWhite);
        surface.resize(QSize(60, 30));
        surface.setFillColour(0x000000FF);
        surface.setPenPos({10, 5});
        surface.drawText(c);
        EXPECT_EQ(surface.penPos(), (PenPos{10 + cell.width(), 5})) << int{c};
        int background = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 60; ++x) {
                const bool inCell =
                    x >= 10 && x < 10 + cell.width() && y >= 5 && y < 5 + cell.height();
                const Colour pixel = colourOfRgb(surface.image().pixel(x, y));
                // Counts the cell's pixels that carry no ink. Only the TAB must be blank
                // throughout; for the other bytes it is enough that the whole cell was painted
                // over.
                background += inCell && pixel == 0x000000FF ? 1 : 0;
                if (inCell) {
                    ASSERT_NE(pixel, clWhite) << int{c} << " cell not filled at " << x << "," << y;
                } else {
                    ASSERT_EQ(pixel, clWhite) << int{c} << " outside its cell at " << x << "," << y;
                }
            }
        }
        if (c == 0x09) {
            EXPECT_EQ(background, cell.width() * cell.height()) << "a TAB shows as a blank cell";
        }
    }
}

} // namespace
} // namespace tessavue
