// SPDX-License-Identifier: GPL-3.0-or-later
// Reading comfort on the real window: the page fills the window at any size,
// exactly as tessavue-render draws a page of that size.
#include "form1.h"
#include "glyphs/glyph_table.h"
#include "page/client_area.h"
#include "support/run_program.h"
#include "viewer_support.h"
#include "window_support.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace tessavue {
namespace {

using namespace testing;

std::string numbered(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += "\xB0";
        text += static_cast<char>(0xA1 + i % 94);
        text += " line " + std::to_string(i + 1) + "\n";
    }
    return text;
}

// The page tessavue-render draws of `file` for a client area of `size`
// with `top` as its first line, in the viewer's own settings.
QImage renderedPage(const ViewerFolder& folder, const std::string& file, QSize size, int top,
                    const std::vector<std::string>& more = {}) {
    const std::string out = folder.dir().file("rendered.png").string();
    std::vector<std::string> args = {
        "-o",         out,
        "--size",     std::to_string(size.width()) + "x" + std::to_string(size.height()),
        "--top",      std::to_string(top),
        "--font-dir", folder.dir().path().string()};
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(file);
    const auto result = runProgram(TESSAVUE_RENDER, args);
    EXPECT_EQ(result.status, 0) << result.err;
    return QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32);
}

// A viewer showing 300 numbered lines of long.gb from a folder whose profile
// is `profile`, its window shown and active.
struct ShownText {
    explicit ShownText(const std::string& profile = PlainProfile) : folder(true, true) {
        folder.writeProfile(profile);
        file = folder.dir().write("long.gb", numbered(300)).string();
        window = startViewer();
        window->show();
        window->openNamedFile(file);
        QApplication::setActiveWindow(window.get());
    }
    ViewerFolder folder;
    std::string file;
    std::unique_ptr<TForm1> window;
};

TEST(PageFillsTheWindow, AfterEveryResizeThePageIsTessavueRendersOfThatSize) {
    ShownText shown;
    const ViewerFolder& folder = shown.folder;
    const std::string& file = shown.file;
    const auto& window = shown.window;
    window->page().goToLine(37);
    const int menu = window->menuBar()->height();
    for (const QSize client :
         {QSize(1600, 1000), QSize(789, 506), QSize(500, 1300), QSize(900, 200)}) {
        window->resize(client.width(), client.height() + menu);
        QApplication::processEvents();
        ASSERT_EQ(window->centralWidget()->size(), client);
        EXPECT_EQ(window->page().view().TopLine, 37) << "the top line stays";
        const QImage shown = window->page().pageImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, renderedPage(folder, file, client, 37))
            << client.width() << "x" << client.height();
        const int lines = (client.height() - 40) / 22;
        EXPECT_EQ(window->page().view().VisibleLines, lines);
        EXPECT_EQ(window->findChild<QScrollBar*>(QStringLiteral("ScrollBar1"))->pageStep(),
                  lines + 1);
    }
}

// A hard-wrapped text: paragraphs of 70 characters in lines of 30, their
// first lines indented, a comma where a line of 46 would open with it,
// blank lines between.
std::string hardWrapped(int paragraphs) {
    std::string text;
    for (int p = 0; p < paragraphs; ++p) {
        std::string para = "  ";
        for (int i = 0; i < 70; ++i) {
            const bool comma = i % 46 == 45;
            para +=
                comma ? "\xA3\xAC" : std::string{'\xB0', static_cast<char>(0xA1 + (p + i) % 94)};
        }
        para += "\xA1\xA3"; // 。
        for (std::size_t at = 0; at < para.size(); at += 60) {
            text += para.substr(at, 60) + "\n";
        }
        text += "\n\n";
    }
    return text;
}

TEST(Typesetting, TheWindowsPageIsTessavueRendersWithTheSameChoices) {
    ViewerFolder folder(true, true);
    folder.writeProfile(std::string(PlainProfile) +
                        "[Reading]\nLineBreaking=Chinese\nParagraphs=Reflow\nIndent=2\n"
                        "BlankLines=1\n");
    const std::string file = folder.dir().write("wrapped.gb", hardWrapped(60)).string();
    auto window = startViewer();
    window->show();
    window->openNamedFile(file);
    ASSERT_FALSE(window->page().document().Typeset.plain());
    ASSERT_GT(window->page().document().Typeset.wrapWidth, 0);
    window->page().goToLine(25);
    QApplication::processEvents();
    const QSize client = window->centralWidget()->size();
    const QImage shown = window->page().pageImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, renderedPage(folder, file, client, 25,
                                  {"--line-breaking", "chinese", "--join-lines", "--indent", "2",
                                   "--blank-lines", "1"}));
    EXPECT_NE(shown, renderedPage(folder, file, client, 25));
}

// Zoomed, each pixel of the page tessavue-render draws for a zoom-th of the
// client area becomes a block of zoom x zoom pixels; the zoom is kept.
TEST(Zoom, ThePageIsDrawnInWholePixelBlocksAndKept) {
    ShownText shown;
    const ViewerFolder& folder = shown.folder;
    const std::string& file = shown.file;
    const auto& window = shown.window;
    window->page().goToLine(12);
    QWidget& page = *window->findChild<QWidget*>(QStringLiteral("Page"));
    for (const int zoom : {2, 3, 4, 4, 3}) {
        const bool in = zoom >= window->settings().Reading.Zoom;
        QTest::keyClick(window->windowHandle(), in ? Qt::Key_Plus : Qt::Key_Minus,
                        Qt::ControlModifier);
        EXPECT_EQ(window->settings().Reading.Zoom, zoom);
        QApplication::processEvents();
        const QSize client = window->centralWidget()->size();
        const QSize room((client.width() - 16) / zoom + 16, client.height() / zoom);
        const QImage expected = renderedPage(folder, file, room, 12);
        const QImage shown = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage blocks =
            expected.scaled(expected.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_EQ(shown.copy(QRect(QPoint(0, 0), blocks.size())), blocks) << "zoom " << zoom;
        EXPECT_EQ(window->page().view().TopLine, 12);
    }
    QTest::keyClick(window->windowHandle(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(window->settings().Reading.Zoom, 4);
    QTest::keyClick(window->windowHandle(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(window->settings().Reading.Zoom, 1);
    QTest::keyClick(window->windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
    // Kept while the window is still open, as a desktop program keeps its
    // own settings, and at the exit.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return folder.profileText()->find("\n[Reading]\nZoom=2\n") != std::string::npos; },
        10000))
        << *folder.profileText();
    window->close();
    EXPECT_NE(folder.profileText()->find("\n[Reading]\nZoom=2\n"), std::string::npos)
        << *folder.profileText();
}

// F11 shows the page alone on the whole screen, centred on the paper's
// colour; the keys work there as in the window; F11 or Escape returns to the
// window as it was.
TEST(FullScreen, ThePageAloneAndBackAsItWas) {
    ShownText shown("[Colours]\nForeColour0=32768\nBackColour0=12632256\n\n"
                    "[Font]\nFontSimp=1\n\n[Page]\nNumC_Line=40\nLineGap=6\n");
    const auto& window = shown.window;
    const QRect windowed = window->geometry();
    QWidget& page = *window->findChild<QWidget*>(QStringLiteral("Page"));
    for (const Qt::Key back : {Qt::Key_F11, Qt::Key_Escape}) {
        QTest::keyClick(window->windowHandle(), Qt::Key_F11);
        QApplication::processEvents();
        ASSERT_TRUE(window->isFullScreen());
        EXPECT_EQ(window->geometry(), window->screen()->geometry());
        EXPECT_FALSE(window->menuBar()->isVisible());
        EXPECT_FALSE(window->findChild<QScrollBar*>(QStringLiteral("ScrollBar1"))->isVisible());
        // 20 characters of 16 pixels between margins of 20, centred.
        const int width = std::min(window->width(), 360);
        EXPECT_EQ(page.geometry(),
                  QRect((window->width() - width) / 2, 0, width, window->height()));
        const QImage shown = window->grab().toImage();
        if (page.x() > 0) {
            EXPECT_EQ(shown.pixel(page.x() / 2, window->height() / 2), qRgb(0xC0, 0xC0, 0xC0));
        }
        QTest::keyClick(window->windowHandle(), Qt::Key_PageDown);
        EXPECT_GT(window->page().view().TopLine, 1) << "the keys work in full screen";
        QTest::keyClick(window->windowHandle(), Qt::Key_Home);
        QTest::keyClick(window->windowHandle(), back);
        QApplication::processEvents();
        EXPECT_FALSE(window->isFullScreen());
        EXPECT_TRUE(window->menuBar()->isVisible());
        EXPECT_EQ(window->geometry(), windowed);
        EXPECT_EQ(page.geometry(), QRect(0, 0, 773, 506));
    }
}

// Auto Scroll moves one line an interval on its own and stops on each of its
// causes; Ctrl+Up and Ctrl+Down change its pace, which is kept.
TEST(AutoScroll, StepsOnItsOwnAndStopsOnEveryCause) {
    ShownText shown(std::string(PlainProfile) + "\n[Reading]\nAutoScrollInterval=100\n");
    const ViewerFolder& folder = shown.folder;
    const auto& window = shown.window;
    QWindow& keys = *window->windowHandle();
    QWidget& page = *window->findChild<QWidget*>(QStringLiteral("Page"));
    const auto start = [&] {
        QTest::keyClick(&keys, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    };
    const auto stays = [&](const char* what) {
        const int top = window->page().view().TopLine;
        QTest::qWait(350);
        EXPECT_EQ(window->page().view().TopLine, top) << what;
    };

    start();
    // A line every tenth of a second, one at a time (a loaded machine may
    // be late).
    int seen = 1;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const int top = window->page().view().TopLine;
            EXPECT_LE(top, seen + 1) << "one line a step";
            seen = top;
            return top >= 4;
        },
        5000));
    QTest::keyClick(&keys, Qt::Key_Down);
    stays("a key");

    start();
    QTest::qWait(250);
    QTest::keyClick(&keys, Qt::Key_Escape);
    stays("Escape");

    start();
    QTest::qWait(250);
    start();
    stays("the same command again");

    start();
    QTest::qWait(250);
    QWheelEvent wheel(QPointF(100, 100), page.mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&page, &wheel);
    stays("the wheel");

    start();
    QTest::mouseClick(&page, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    stays("a click on the page");

    start();
    QTest::keyClick(&keys, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(&keys, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(&keys, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(&keys, Qt::Key_Escape);
    // 100 is the fastest; then a tenth slower twice: 110, 121.
    EXPECT_EQ(window->settings().Reading.AutoScrollInterval, 121);

    // Under a dialog the page stays where it is.
    start();
    QDialog dialog(window.get());
    QTimer::singleShot(0, &dialog, [&dialog, &window] {
        const int top = window->page().view().TopLine;
        QTimer::singleShot(450, &dialog, [&dialog, &window, top] {
            EXPECT_EQ(window->page().view().TopLine, top) << "a dialog is open";
            dialog.reject();
        });
    });
    dialog.exec();
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(&keys, Qt::Key_Escape);

    window->page().goToLine(297);
    start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->page().view().TopLine == 300; }, 5000))
        << "to the end";
    stays("at the end");
    window->close();
    EXPECT_NE(folder.profileText()->find("AutoScrollInterval=121\n"), std::string::npos);
}

QStringList recentOf(TForm1& window) {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1),
                            window.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&window, &event);
    auto* recent = window.findChild<QMenu*>(QStringLiteral("mnuOpenRecent"));
    QStringList names;
    if (recent->menuAction()->isVisible()) {
        for (const QAction* action : recent->actions()) {
            names << QFileInfo(action->text()).fileName();
        }
    }
    window.findChild<QMenu*>(QStringLiteral("PageMenu"))->hide();
    return names;
}

void openRecent(TForm1& window, const QString& name) {
    for (QAction* action : window.findChild<QMenu*>(QStringLiteral("mnuOpenRecent"))->actions()) {
        if (QFileInfo(action->text()).fileName() == name) {
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no " << name.toStdString() << " in Open Recent";
}

// While positions are kept, the page menu lists the texts left last, the
// newest first, and opens them as File > Open does; a text that has gone is
// told and taken off the list.
TEST(OpenRecent, ListsTheTextsLeftLastAndForgetsOneThatIsGone) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    auto window = startViewer();
    window->show();
    EXPECT_TRUE(recentOf(*window).isEmpty()) << "offered only while positions are kept";
    window->findChild<QAction*>(QStringLiteral("rememberPosition"))->trigger();
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) {
        paths.push_back(
            folder.dir().write("t" + std::to_string(i) + ".gb", numbered(100)).string());
        window->openNamedFile(paths.back());
        window->page().goToLine(10 + i);
    }
    // The text shown is kept when another is opened: eleven are kept.
    const QStringList expected = {"t10.gb", "t9.gb", "t8.gb", "t7.gb", "t6.gb",
                                  "t5.gb",  "t4.gb", "t3.gb", "t2.gb", "t1.gb"};
    EXPECT_EQ(recentOf(*window), expected);
    openRecent(*window, "t3.gb");
    EXPECT_TRUE(window->windowTitle().startsWith("Viewing - t3.gb"))
        << window->windowTitle().toStdString();
    EXPECT_EQ(window->page().view().TopLine, 13) << "where it was left";

    std::filesystem::remove(paths[5]);
    BoxSeen box;
    ModalAnswers answers;
    answers.thenBox(&box);
    openRecent(*window, "t5.gb");
    EXPECT_EQ(answers.left(), 0u);
    EXPECT_EQ(box.text, "The file \"" + QString::fromStdString(paths[5]) + "\" does not exist.");
    EXPECT_TRUE(window->windowTitle().startsWith("Viewing - t3.gb"));
    EXPECT_FALSE(recentOf(*window).contains("t5.gb"));
    window->close();
    EXPECT_EQ(folder.profileText()->find("t5.gb"), std::string::npos);
}

// Bookmarks: Ctrl+B marks the top line; the window lists them in text
// order with the first characters of each line drawn from the glyph files;
// Enter goes to one, Delete removes one; they are kept across runs, also
// for a name no shell would like; one past the end of a text that became
// shorter is shown as such and never followed.
TEST(Bookmarks, AddedListedFollowedRemovedAndKept) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    const std::string name = "a=b;[c] d\xD6\xD0 100%,\n.gb";
    const std::string file = folder.dir().write(name, numbered(300)).string();
    const auto openBookmarks = [](TForm1& window) {
        QTest::keyClick(window.windowHandle(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        auto* list = window.findChild<QListWidget*>(QStringLiteral("bookmarkList"));
        EXPECT_NE(list, nullptr);
        return list;
    };
    {
        auto window = startViewer();
        window->show();
        window->openNamedFile(file);
        QApplication::setActiveWindow(window.get());
        for (const int line : {200, 40, 120, 40}) {
            window->page().goToLine(line);
            QTest::keyClick(window->windowHandle(), Qt::Key_B, Qt::ControlModifier);
        }
        QListWidget* list = openBookmarks(*window);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), "Line 40");
        EXPECT_EQ(list->item(1)->text(), "Line 120");
        EXPECT_EQ(list->item(2)->text(), "Line 200");
        // Line 120 begins with the glyph of B0 A1 + 119 % 94, drawn as the
        // page draws it.
        const QImage start = list->item(1)->icon().pixmap(QSize(336, 18)).toImage();
        EXPECT_EQ(glyphNumberAt(start, 8, 0, clGreen), GlyphIndex(0xB0, 0xA1 + 119 % 94));

        list->setCurrentRow(2);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(window->page().view().TopLine, 200);
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Delete);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), "Line 120");
        window->close();
    }
    EXPECT_NE(folder.profileText()->find("\n[Bookmarks]\n"), std::string::npos);
    // The text shrinks below its last bookmark.
    folder.dir().write(name, numbered(150));
    auto again = startViewer();
    again->show();
    again->openNamedFile(file);
    QApplication::setActiveWindow(again.get());
    QListWidget* list = openBookmarks(*again);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Line 120");
    EXPECT_TRUE(list->item(1)->text().startsWith("Past the end of the text"));
    again->page().goToLine(5);
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(again->page().view().TopLine, 5) << "never followed";
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(list->count(), 1);
}

// Ctrl+O opens the open dialog and Ctrl+Q ends the program, as on the
// desktop, while the menus read as they always have.
TEST(DesktopKeys, CtrlOOpensAndCtrlQExits) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    const auto path = folder.dir().write("short.gb", numbered(5));
    auto window = startViewer();
    window->show();
    QApplication::setActiveWindow(window.get());
    {
        ModalAnswers answers;
        answers.then(chooseFile(path));
        QTest::keyClick(window->windowHandle(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(answers.left(), 0u);
    }
    EXPECT_TRUE(window->windowTitle().startsWith("Viewing - short.gb"));
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("mnuOpen"))->text(), "&Open");
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("mnuOpen"))->shortcut().isEmpty());
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace tessavue
