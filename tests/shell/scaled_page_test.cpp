// SPDX-License-Identifier: GPL-3.0-or-later
// The page on a scaled screen (the suite runs this with QT_SCALE_FACTOR 2,
// 1.25, 1.5 and 1.75, rounded to a whole factor as the viewer rounds it):
// drawn at its logical size, then shown with every pixel a block of whole
// device pixels, all of one size, never blended with its neighbours.
#include "form1.h"
#include "page/client_area.h"
#include "page/screen_scale.h"
#include "support/run_program.h"
#include "viewer_support.h"

#include <QScreen>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace tessavue {
namespace {

using testing::ViewerFolder;

// The logical pixels, along one axis, that device pixel `d` overlaps.
std::pair<int, int> overlapped(int d, double scale) {
    return {static_cast<int>(std::floor(d / scale)),
            static_cast<int>(std::ceil((d + 1) / scale)) - 1};
}

// Shows t.gb of `folder` in `window`: glyphs and letters, so the page holds
// single pixels and edges of ink.
void showSample(const ViewerFolder& folder, TForm1& window) {
    folder.dir().write("t.gb", "\xB0\xA1\xD6\xD0\xCE\xC4 Tessavue 1:1\n\xB0\xA3x\xB0\xA4\n");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.openNamedFile("t.gb");
}

TEST(ScaledScreen, EveryPagePixelIsASharpBlockOfDevicePixels) {
    ViewerFolder folder(true, true);
    TForm1 window;
    ASSERT_NO_FATAL_FAILURE(showSample(folder, window));
    QWidget& page = *window.findChild<QWidget*>(QStringLiteral("Page"));
    const double scale = page.devicePixelRatioF();
    ASSERT_EQ(scale, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    ASSERT_EQ(scale, std::round(scale)) << "a whole factor";

    const QImage& drawn = window.page().pageImage();
    ASSERT_EQ(drawn.size(), page.size()) << "drawn at the page's logical size";
    const QImage shown = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), (QSizeF(page.size()) * scale).toSize());

    int blended = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const auto [top, bottom] = overlapped(y, scale);
        for (int x = 0; x < shown.width(); ++x) {
            const auto [left, right] = overlapped(x, scale);
            bool found = false;
            for (int ly = top; ly <= std::min(bottom, drawn.height() - 1); ++ly) {
                for (int lx = left; lx <= std::min(right, drawn.width() - 1); ++lx) {
                    found = found || drawn.pixel(lx, ly) == shown.pixel(x, y);
                }
            }
            blended += found ? 0 : 1;
        }
    }
    EXPECT_EQ(blended, 0) << "device pixels of a colour none of their page pixels has";

    // Each page pixel shows at the middle of its block: nothing lost.
    int lost = 0;
    for (int ly = 0; ly < drawn.height(); ++ly) {
        for (int lx = 0; lx < drawn.width(); ++lx) {
            const int x = static_cast<int>((lx + 0.5) * scale);
            const int y = static_cast<int>((ly + 0.5) * scale);
            lost += shown.pixel(x, y) == drawn.pixel(lx, ly) ? 0 : 1;
        }
    }
    EXPECT_EQ(lost, 0);
}

// With the glyph files of 32 pixels, a page of type size 16 on a screen of
// scale 2 is drawn with them, a page pixel to a device pixel: the 16-pixel
// page at twice its size, as tessavue-render --type-size 32 draws it, and
// shown so, not as blocks. At scale 1 the page is the 16-pixel one.
TEST(ScaledScreen, WithThe32PixelFilesTheDevicesPixelsAreTheirs) {
    ViewerFolder folder(true, true);
    testing::writeLargerGlyphFiles(folder.dir(), 32);
    TForm1 window;
    ASSERT_NO_FATAL_FAILURE(showSample(folder, window));
    QWidget& page = *window.findChild<QWidget*>(QStringLiteral("Page"));
    const int scale = static_cast<int>(page.devicePixelRatioF());
    const QImage drawn = window.page().pageImage().convertToFormat(QImage::Format_RGB32);
    if (scale != 2) {
        EXPECT_EQ(window.page().glyphSize(), 16);
        EXPECT_EQ(drawn.size(), page.size());
        return;
    }
    EXPECT_EQ(window.page().glyphSize(), 32);
    ASSERT_EQ(drawn.size(), page.size() * 2) << "drawn at the device's pixels";
    const std::string out = folder.dir().file("rendered.png").string();
    const QSize client = window.centralWidget()->size();
    const auto rendered = testing::runProgram(
        TESSAVUE_RENDER, {"-o", out, "--size",
                          std::to_string(client.width()) + "x" + std::to_string(client.height()),
                          "--type-size", "32", "--font-dir", folder.dir().path().string(), "t.gb"});
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_EQ(drawn, QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32));
    const QImage shown = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), drawn.size());
    EXPECT_EQ(shown, drawn) << "each device pixel the page's own";
}

// The window never opens larger than the screen's room for it.
TEST(ScaledScreen, TheWindowFitsTheScreen) {
    ViewerFolder folder(true, true);
    TForm1 window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect available = window.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window.geometry()))
        << available.width() << "x" << available.height();
    // The page follows the window's size.
    const QWidget& page = *window.findChild<QWidget*>(QStringLiteral("Page"));
    EXPECT_EQ(window.page().pageImage().size(), page.size());

    QWidget other;
    other.resize(789, 531);
    other.move(2, 11);
    FitOnScreen(other, QRect(0, 0, 640, 400));
    EXPECT_EQ(other.geometry(), QRect(0, 0, 640, 400));
    other.resize(300, 200);
    other.move(500, 300);
    FitOnScreen(other, QRect(0, 0, 640, 400));
    EXPECT_EQ(other.geometry(), QRect(340, 200, 300, 200));
}

} // namespace
} // namespace tessavue
