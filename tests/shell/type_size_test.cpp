// SPDX-License-Identifier: GPL-3.0-or-later
// Type Size on the real window: the page drawn from the glyph files of 24 and
// 32 pixels exactly as tessavue-render --type-size draws it, the character
// under the pointer found at that size, a size without its files offered
// disabled, and the choice kept.
#include "form1.h"
#include "glyphs/glyph_table.h"
#include "page/client_area.h"
#include "reading/line_start_image.h"
#include "support/run_program.h"
#include "viewer_support.h"
#include "window_support.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace tessavue {
namespace {

using namespace testing;

// 中文 Tessavue 1:1 (“引”) on the first line, more below.
constexpr const char* Text = "\xD6\xD0\xCE\xC4 Tessavue 1:1 \xA1\xB0\xD2\xFD\xA1\xB1\n"
                             "\xB0\xA1\xB0\xA2\xB0\xA3\n\xB5\xDA\xD2\xBB\xD5\xC2\n";

// The page tessavue-render draws of `file` at `typeSize` for a page of 16
// pixels whose client area is `size`.
QImage renderedAt(const ViewerFolder& folder, const std::string& file, QSize size, int typeSize) {
    const std::string out = folder.dir().file("rendered.png").string();
    const auto result = runProgram(
        TESSAVUE_RENDER,
        {"-o", out, "--size", std::to_string(size.width()) + "x" + std::to_string(size.height()),
         "--type-size", std::to_string(typeSize), "--font-dir", folder.dir().path().string(),
         file});
    EXPECT_EQ(result.status, 0) << result.err;
    return QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32);
}

void mouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void drag(QWidget& widget, QPoint from, QPoint to) {
    mouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(widget, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

TEST(TypeSize, ThePageAtEachSizeIsTessavueRendersAndItsCellsAreHit) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    writeLargerGlyphFiles(folder.dir(), 24);
    writeLargerGlyphFiles(folder.dir(), 32);
    const std::string file = folder.dir().write("t.gb", Text).string();
    auto window = startViewer();
    window->show();
    window->openNamedFile(file);
    QWidget& page = *window->findChild<QWidget*>(QStringLiteral("Page"));
    const int menu = window->menuBar()->height();
    // A page of 16 pixels 600 x 300 with its scroll bar; at N pixels the
    // same page N / 16 times as large, the bar as wide as ever.
    const QSize page16(600, 300);
    for (const int size : {24, 32, 16}) {
        trigger(*window, ("typeSize" + std::to_string(size)).c_str());
        const CellMetrics cells{size};
        window->resize(cells.scaled(page16.width() - 16) + 16,
                       cells.scaled(page16.height()) + menu);
        QApplication::processEvents();
        EXPECT_EQ(window->page().glyphSize(), size);
        const QImage shown = window->page().pageImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, renderedAt(folder, file, page16, size)) << size;
        // 文, the second cell of the first line, and 引 after the quote.
        const int top = cells.pageTop() + cells.size / 2;
        const int left = cells.lineLeft();
        const int second = left + cells.size + cells.size / 2;
        drag(page, QPoint(second, top), QPoint(second + 2, top));
        EXPECT_EQ(window->page().selection(), (ByteRange{2, 4})) << size;
        // 中文 and a blank, 14 single bytes, then “: 引 is the next cell.
        const int quote = left + 2 * cells.size + 14 * cells.size / 2;
        drag(page, QPoint(left + 2, top), QPoint(quote + cells.size + 2, top));
        EXPECT_EQ(window->page().selection(), (ByteRange{0, 22})) << size;
        // A list's line (bookmarks, chapters) is drawn in the page's cells.
        const QImage line = LineStartImage(window->page().document(), 2,
                                           ListGlyphsOf(window->page()), clGreen, clWhite)
                                .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(line.height(), size + cells.scaled(2)) << size;
        const int second16 = cells.pageTop() + cells.lineStep(6);
        EXPECT_EQ(line.copy(size / 2, 0, size, size),
                  shown.copy(left, second16, size, size).convertToFormat(QImage::Format_RGB32))
            << "啊 as the page draws it at " << size;
    }
}

// Columns at 32 pixels: the page tessavue-render --vertical draws at that
// size.
TEST(TypeSize, VerticalTextAt32PixelsIsTessavueRenders) {
    ViewerFolder folder(true, true);
    folder.writeProfile(std::string(PlainProfile) + "[Reading]\nVertical=1\nTypeSize=32\n");
    writeLargerGlyphFiles(folder.dir(), 32);
    const std::string file = folder.dir().write("t.gb", Text).string();
    auto window = startViewer();
    window->show();
    const int menu = window->menuBar()->height();
    const QSize page16(400, 300);
    window->resize((page16.width() - 16) * 2 + 16, page16.height() * 2 + menu);
    QApplication::processEvents();
    window->openNamedFile(file);
    QApplication::processEvents();
    ASSERT_TRUE(window->page().vertical());
    ASSERT_EQ(window->page().glyphSize(), 32);
    const std::string out = folder.dir().file("columns.png").string();
    const auto result = runProgram(TESSAVUE_RENDER, {"-o", out, "--size", "400x300", "--type-size",
                                                     "32", "--vertical", "--font-dir",
                                                     folder.dir().path().string(), file});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(window->page().pageImage().convertToFormat(QImage::Format_RGB32),
              QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32));
}

TEST(TypeSize, ASizeWithoutItsFilesIsOfferedDisabledAndTheChoiceIsKept) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    writeLargerGlyphFiles(folder.dir(), 24);
    std::filesystem::remove(folder.dir().file("cclibu.24"));
    writeLargerGlyphFiles(folder.dir(), 32);
    const std::string file = folder.dir().write("t.gb", Text).string();
    {
        auto window = startViewer();
        window->show();
        window->openNamedFile(file);
        QAction& size24 = *window->findChild<QAction*>(QStringLiteral("typeSize24"));
        QMenu& sizes = *window->findChild<QMenu*>(QStringLiteral("mnuTypeSize"));
        emit window->findChild<QMenu*>(QStringLiteral("mnuTypesetting"))->aboutToShow();
        EXPECT_FALSE(size24.isEnabled());
        EXPECT_TRUE(size24.toolTip().contains(QStringLiteral("cclibu.24")))
            << size24.toolTip().toStdString();
        EXPECT_TRUE(sizes.toolTipsVisible());
        trigger(*window, "typeSize32");
        EXPECT_EQ(window->page().glyphSize(), 32);
        window->close();
    }
    ASSERT_TRUE(folder.profileText());
    EXPECT_NE(folder.profileText()->find("TypeSize=32"), std::string::npos);
    auto again = startViewer();
    again->show();
    again->openNamedFile(file);
    EXPECT_EQ(again->page().glyphSize(), 32) << "the kept size";
    // Without the files the page is drawn at 16 pixels, the choice kept.
    std::filesystem::remove(folder.dir().file("cclib.32"));
    auto without = startViewer();
    without->show();
    without->openNamedFile(file);
    EXPECT_EQ(without->page().glyphSize(), 16);
    EXPECT_EQ(without->page().typeSize(), 32);
}

} // namespace
} // namespace tessavue
