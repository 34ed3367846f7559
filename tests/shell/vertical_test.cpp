// SPDX-License-Identifier: GPL-3.0-or-later
// Vertical text in the real window: the page equals tessavue-render
// --vertical at the same size and first column, Page Down and the arrows
// move by columns (Left to the next), the character under the pointer is
// found down its column, and the choice is kept.
#include "form1.h"
#include "page/client_area.h"
#include "page/page_widget.h"
#include "support/gb2312.h"
#include "support/run_program.h"
#include "viewer_support.h"
#include "window_support.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace tessavue {
namespace {

using namespace testing;

std::string columnsText() {
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text += gb("第" + std::to_string(i + 1) + "行，“引文”（注）。") + "ABC\n";
    }
    return text;
}

struct Columns {
    ViewerFolder folder{true, true};
    std::string file;
    std::unique_ptr<TForm1> window;
    explicit Columns(const char* tail = "\n[Reading]\nVertical=1\n") {
        folder.writeProfile(std::string(PlainProfile) + tail);
        file = folder.dir().write("columns.txt", columnsText()).string();
        window = startViewer();
        window->openNamedFile(file);
        QApplication::setActiveWindow(window.get());
    }
    PageView& page() const { return window->page(); }
    void key(Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }
};

TEST(VerticalText, ThePageIsTessavueRendersAndMovesByColumns) {
    Columns c;
    ASSERT_TRUE(c.page().vertical());
    c.page().goToLine(11);
    const QSize client = c.window->centralWidget()->size();
    const std::string out = c.folder.dir().file("columns.png").string();
    const auto result = runProgram(
        TESSAVUE_RENDER, {"-o", out, "--vertical", "--size",
                          std::to_string(client.width()) + "x" + std::to_string(client.height()),
                          "--top", "11", "--font-dir", c.folder.dir().path().string(), c.file});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(c.page().pageImage().convertToFormat(QImage::Format_RGB32),
              QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32));

    const int step = c.window->findChild<QScrollBar*>(QStringLiteral("ScrollBar1"))->pageStep();
    c.key(Qt::Key_PageDown);
    EXPECT_EQ(c.page().topLine(), 11 + step) << "the columns on the left";
    c.key(Qt::Key_Left);
    EXPECT_EQ(c.page().topLine(), 12 + step) << "Left: the next column";
    c.key(Qt::Key_Right);
    c.key(Qt::Key_Right);
    EXPECT_EQ(c.page().topLine(), 10 + step) << "Right: back";
}

void mouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST(VerticalText, ADragDownAColumnAndAcrossColumnsSelectsAndCopiesTheFilesCharacters) {
    Columns c;
    QWidget& area = c.page().pageArea();
    const int right = c.page().view().PageWidth - 20 - 16;
    // From the first character of the first column to the second character
    // of the third, two columns to the left.
    const QPoint from(right + 4, 10 + 4);
    const QPoint to(right - 2 * 22 + 4, 10 + 16 + 4);
    mouse(area, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(area, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    mouse(area, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(area, QEvent::MouseButtonRelease, to, Qt::NoButton);
    const auto selected = c.page().selection();
    ASSERT_TRUE(selected);
    const Document& doc = c.page().document();
    EXPECT_EQ(selected->begin, doc.LineTable.at(0));
    // Its last byte in the third column's second character.
    EXPECT_GE(selected->end - 1, doc.LineTable.at(2) + 2);
    EXPECT_LT(selected->end - 1, doc.LineTable.at(2) + 4);
    EXPECT_TRUE(
        c.page().selectedText().startsWith(QString::fromUtf8("第1行，“引文”（注）。ABC\n")));
}

TEST(VerticalText, FullScreenColumnsFillTheScreensWidth) {
    Columns c;
    trigger(*c.window, "fullScreen");
    QApplication::processEvents();
    EXPECT_EQ(c.page().pageArea().width(), c.page().width());
    trigger(*c.window, "fullScreen");
}

TEST(VerticalText, TheCommandSwitchesItKeepingThePlaceAndIsKept) {
    Columns c("");
    EXPECT_FALSE(c.page().vertical());
    c.page().goToLine(50);
    const std::int64_t place = c.page().topOffset();
    trigger(*c.window, "verticalText");
    EXPECT_TRUE(c.page().vertical());
    EXPECT_EQ(c.page().topOffset(), place) << "the top line kept";
    // Each column is a line, as long as the page is high.
    const int cells = (c.page().view().PageHeight - 20) / 16;
    EXPECT_EQ(c.page().layoutWidth(), 2 * cells);
    c.window->close();
    EXPECT_NE(c.folder.profileText()->find("Vertical=1"), std::string::npos);
}

} // namespace
} // namespace tessavue
