// SPDX-License-Identifier: GPL-3.0-or-later
// The page's context menu and what it chooses, on the real main window.
#include "dialogs/go_to_line.h"
#include "form1.h"
#include "glyphs/glyph_table.h"
#include "page/client_area.h"
#include "reading/page_menu.h"
#include "text/encoding/own_pairs.h"
#include "viewer_support.h"
#include "window_support.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <filesystem>
#include <gtest/gtest.h>

namespace tessavue {
namespace {

using namespace testing;
using encoding::Encoding;
namespace fs = std::filesystem;

std::string textOf(const TForm1& window) {
    const Document& doc = window.page().document();
    return {reinterpret_cast<const char*>(doc.TextBuffer.get()),
            static_cast<std::size_t>(doc.TextSize)};
}

// The answer is queued before the menu item is triggered, because the file dialog holds up the
// call until it is closed. No answer left over shows that the dialog did come up.
void openFile(TForm1& window, const fs::path& path) {
    ModalAnswers answers;
    answers.then(chooseFile(path));
    trigger(window, "mnuOpen");
    EXPECT_EQ(answers.left(), 0u) << path;
}

// The name has to be that of an action in the window, since the result is used without a check.
QAction& action(TForm1& window, const char* name) {
    return *window.findChild<QAction*>(QString::fromLatin1(name));
}

// The bytes of the i-th pair a converted text gives the characters GB2312
// lacks.
std::string ownPair(std::size_t i) {
    // The high byte goes first, as in the text itself: a value of 0xB0A1 would give B0 then A1.
    // The pairs are handed out in the order the lacking characters first appear, starting from 0
    // again for each text.
    const std::uint16_t pair = encoding::OwnPairs()[i];
    return {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
}

TEST(PageMenu, OpensOnThePageByMouseAndByKey) {
    ViewerFolder folder(true, true);
    auto window = startViewer();
    auto* menu = window->findChild<PageMenu*>(QStringLiteral("PageMenu"));
    ASSERT_NE(menu, nullptr);
    QWidget* page = window->findChild<QWidget*>(QStringLiteral("Page"));
    for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
        // The event goes to the main window, so the point on the page is first turned into the
        // window's coordinates.
        const QPoint at = page->mapTo(window.get(), QPoint(40, 40));
        QContextMenuEvent event(reason, at, window->mapToGlobal(at));
        QApplication::sendEvent(window.get(), &event);
        EXPECT_TRUE(menu->isVisible()) << reason;
        // Hidden after each try, or the next check would pass on a menu still open from this one.
        menu->hide();
    }
    // The Menu key: the system sends the keyboard's context menu event to
    // the widget with the focus, the window or its scroll bar.
    for (QWidget* focus : {static_cast<QWidget*>(window.get()),
                           window->findChild<QWidget*>(QStringLiteral("ScrollBar1"))}) {
        QContextMenuEvent fromKey(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                  focus->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(focus, &fromKey);
        EXPECT_TRUE(menu->isVisible()) << focus->objectName().toStdString();
        menu->hide();
    }

    const QStringList expected = {"GB2312 (bytes as they are)",
                                  "Detect Automatically",
                                  "GB18030 / GBK",
                                  "UTF-8",
                                  "UTF-16",
                                  "UTF-32",
                                  "Big5"};
    // The whole list is compared in order, so an added, moved or renamed entry fails here, and so
    // does a separator, which would show as an empty text.
    QStringList shown;
    for (QAction* item : window->findChild<QMenu*>(QStringLiteral("mnuEncoding"))->actions()) {
        shown << item->text();
    }
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(action(*window, "encodingGB2312").isChecked());
}

TEST(PageMenu, EncodingOpensTheTextAgainThatWayAndIsKept) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    const std::string utf8 = "第一章 這\n";
    const auto path = folder.dir().write("novel.txt", utf8);
    auto window = startViewer();
    openFile(*window, path);
    EXPECT_EQ(textOf(*window), utf8);
    EXPECT_FALSE(window->windowTitle().contains("["));

    action(*window, "encodingUTF8").trigger();
    // 這, which GB2312 lacks, keeps a pair of its own.
    EXPECT_EQ(textOf(*window), "\xB5\xDA\xD2\xBB\xD5\xC2 " + ownPair(0) + "\n");
    EXPECT_EQ(window->windowTitle(),
              "Viewing - novel.txt   File Size: 14 bytes, sorted as     1 lines   [UTF-8]");
    EXPECT_EQ(window->page().view().TopLine, 1);

    // Kept for the next open, and shown in the menu.
    const auto other = folder.dir().write("other.txt", "a😀\n");
    openFile(*window, other);
    EXPECT_EQ(textOf(*window), "a" + ownPair(0) + "\n");
    EXPECT_TRUE(window->windowTitle().endsWith("   [UTF-8]"));
    EXPECT_EQ(window->currentEncoding(), Encoding::Utf8);

    action(*window, "encodingGB2312").trigger();
    EXPECT_EQ(textOf(*window), "a\xF0\x9F\x98\x80\n");
    EXPECT_FALSE(window->windowTitle().contains("["));

    action(*window, "encodingAuto").trigger();
    trigger(*window, "mnuExit");
    EXPECT_EQ(folder.profileText(), std::string(PlainProfile) + "\n[Reading]\nEncoding=Auto\n");
}

TEST(PageMenu, AnotherEncodingConvertsTheBytesAlreadyRead) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    const std::string utf8 = "a😀這\n";
    const auto path = folder.dir().write("held.txt", utf8);
    auto window = startViewer();
    window->openNamedFile(path.string());
    // Gone from the disk: every choice is made from what was read.
    std::filesystem::remove(path);
    for (int round = 0; round < 2; ++round) {
        action(*window, "encodingUTF8").trigger();
        EXPECT_EQ(textOf(*window), "a" + ownPair(0) + ownPair(1) + "\n");
        EXPECT_EQ(window->page().document().bytesAsRead().size(), utf8.size());
        action(*window, "encodingGB2312").trigger();
        EXPECT_EQ(textOf(*window), utf8);
        EXPECT_FALSE(window->page().document().AsRead) << "a text shown as read is held once";
    }
}

// A converted text opened in parts keeps its text alone: another encoding
// reads the file again, and says so when it changed since it was read.
TEST(PageMenu, AnotherEncodingReadsAConvertedTextOpenedInPartsAgain) {
    ViewerFolder folder(true, true);
    folder.writeProfile(std::string(PlainProfile) + "[Reading]\nLineLimit=0\nEncoding=utf-8\n");
    const std::string utf8 = "a😀這\n";
    const auto path = folder.dir().write("parts.txt", utf8);
    auto window = startViewer();
    window->openNamedFile(path.string());
    window->page().waitForWholeText();
    EXPECT_EQ(textOf(*window), "a" + ownPair(0) + ownPair(1) + "\n");
    EXPECT_TRUE(window->page().document().converted());
    EXPECT_FALSE(window->page().document().holdsBytesAsRead()) << "the text alone is held";
    EXPECT_TRUE(window->windowTitle().contains("File Size: 9 bytes")) << "the file's size";
    action(*window, "encodingGB2312").trigger();
    window->page().waitForWholeText();
    EXPECT_EQ(textOf(*window), utf8) << "read again";
    // Opened again as UTF-8, then changed on the disk: shown as it is now,
    // and said to be.
    action(*window, "encodingUTF8").trigger();
    window->openNamedFile(path.string());
    window->page().waitForWholeText();
    ASSERT_FALSE(window->page().document().holdsBytesAsRead());
    folder.dir().write("parts.txt", "b😀\n");
    BoxSeen seen;
    {
        ModalAnswers answers;
        answers.thenBox(&seen);
        action(*window, "encodingGB2312").trigger();
        EXPECT_EQ(answers.left(), 0U);
    }
    window->page().waitForWholeText();
    EXPECT_TRUE(seen.text.contains(QStringLiteral("changed since it was read")))
        << seen.text.toStdString();
    EXPECT_EQ(textOf(*window), "b😀\n");
}

TEST(PageMenu, TheProfilesChoiceIsReadAndARunsChoiceIsNotSaved) {
    ViewerFolder folder(true, true);
    // The name is in lower case on purpose of the check below: it must be understood as Big5, and
    // the file must come back with the same spelling after the exit.
    const std::string profile = std::string(PlainProfile) + "[Reading]\nEncoding=big5\n";
    folder.writeProfile(profile);
    auto window = startViewer();
    EXPECT_EQ(window->currentEncoding(), Encoding::Big5);
    window->setEncodingForThisRun(Encoding::Utf16);
    EXPECT_EQ(window->currentEncoding(), Encoding::Utf16);
    trigger(*window, "mnuExit");
    EXPECT_EQ(folder.profileText(), profile);
}

// A text refused for its lines is offered without the limit: Yes, the
// default, turns "No Line Limit" on and shows it.
TEST(PageMenu, ATextOverTheLineLimitIsOfferedWithoutIt) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    const int lines = 40000;
    const auto path = folder.dir().write("long.txt", std::string(lines, '\n') + "\xB0\xA1");
    auto window = startViewer();
    {
        ModalAnswers answers;
        answers.then(chooseFile(path)).thenBox().thenBoxAnswer(QMessageBox::Yes);
        trigger(*window, "mnuOpen");
        EXPECT_EQ(answers.left(), 0U);
    }
    EXPECT_FALSE(window->lineLimit());
    EXPECT_FALSE(window->settings().Reading.LineLimit) << "kept, as the menu keeps it";
    EXPECT_EQ(window->page().document().LineCount(), lines + 1);
    EXPECT_EQ(window->page().view().TopLine, 1);
}

// "No Line Limit" lays out a text of any length, with line numbers past the
// classic table's through the view and the scroll bar.
TEST(PageMenu, NoLineLimitShowsTextsOfAnyLength) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    const int lines = 40000;
    const auto path = folder.dir().write("long.txt", std::string(lines, '\n') + "\xB0\xA1");
    auto window = startViewer();
    BoxSeen box;
    BoxSeen asked;
    {
        ModalAnswers answers;
        answers.then(chooseFile(path)).thenBox(&box).thenBoxAnswer(QMessageBox::No, &asked);
        trigger(*window, "mnuOpen");
        EXPECT_EQ(answers.left(), 0U);
    }
    EXPECT_EQ(box.text, "List index out of bounds");
    EXPECT_EQ(asked.text, "The text has more lines than the line limit allows. Open it without "
                          "the line limit?");
    EXPECT_EQ(asked.icon, QMessageBox::Question);
    EXPECT_FALSE(action(*window, "noLineLimit").isChecked());

    action(*window, "noLineLimit").trigger();
    EXPECT_FALSE(window->lineLimit());
    EXPECT_EQ(window->page().document().LineCount(), lines + 1);
    EXPECT_EQ(window->windowTitle(), "Viewing - long.txt   File Size: 40002 bytes, sorted as "
                                     "40001 lines");
    auto& bar = *window->findChild<QScrollBar*>(QStringLiteral("ScrollBar1"));
    EXPECT_EQ(bar.maximum(), lines + 1);
    bar.setValue(bar.maximum());
    EXPECT_EQ(window->page().view().TopLine, lines + 1);
    EXPECT_EQ(glyphNumberAt(grabPage(*window), 20, 10, clGreen), GlyphIndex(0xB0, 0xA1));

    trigger(*window, "mnuExit");
    EXPECT_EQ(folder.profileText(), std::string(PlainProfile) + "\n[Reading]\nLineLimit=0\n");
}

// Ctrl+G asks for a line and moves there; the scroll bar tells where the
// page is; a line named on the command line is kept within the text.
TEST(PageMenu, GoToALineAndSeeWhereThePageIs) {
    ViewerFolder folder(true, true);
    std::string text;
    for (int i = 0; i < 100; ++i) {
        text += "\xB0\xA1\n";
    }
    const auto path = folder.dir().write("hundred.gb", text);
    auto window = startViewer();
    window->openNamedFile(path.string());
    ASSERT_EQ(window->page().document().LineCount(), 100);
    for (const auto& [typed, top] : {std::pair<int, int>{50, 50}, {0, 50}, {100, 100}}) {
        const int answer = typed; // 0: cancelled
        ModalAnswers answers;
        answers.then([answer](QWidget& widget) {
            auto& dialog = dynamic_cast<QInputDialog&>(widget);
            EXPECT_EQ(dialog.labelText(), "Line (1 to 100):");
            if (answer == 0) {
                dialog.reject();
                return;
            }
            // Typed into the number field and confirmed with Enter.
            auto* field = dialog.findChild<QSpinBox*>();
            field->selectAll();
            QTest::keyClicks(field, QString::number(answer));
            QTest::keyClick(field, Qt::Key_Return);
        });
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(window->windowHandle(), Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(answers.left(), 0u) << answer;
        EXPECT_EQ(window->page().view().TopLine, top) << answer;
    }
    auto& bar = *window->findChild<QScrollBar*>(QStringLiteral("ScrollBar1"));
    QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), bar.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&bar, &rest);
    EXPECT_EQ(QToolTip::text(), "Line 100 of 100 (100%)");
    EXPECT_EQ(LineOfText(1200, 30138), "Line 1200 of 30138 (4%)");
    EXPECT_EQ(LineOfText(1, 3), "Line 1 of 3 (33%)");
    EXPECT_EQ(LineOfText(1, 2), "Line 1 of 2 (50%)");
    window->page().goToLine(7);
    EXPECT_EQ(window->page().view().TopLine, 7);
    window->page().goToLine(1'000'000);
    EXPECT_EQ(window->page().view().TopLine, 100);
    EXPECT_EQ(bar.value(), 100);
}

// "Remember Position" keeps where each text was left, across opens and
// runs; a text that has since ended before that place opens at line 1.
// Two windows open at once, each reading its own text: the one that exits
// last keeps the other's place too.
TEST(PageMenu, TwoWindowsKeepBothPlaces) {
    ViewerFolder folder(true, true);
    folder.writeProfile(std::string(PlainProfile) + "\n[Reading]\nRememberPosition=1\n");
    std::string text;
    for (int i = 0; i < 100; ++i) {
        text += "\xB0\xA1\n";
    }
    const auto first = folder.dir().write("first.gb", text);
    const auto second = folder.dir().write("second.gb", text);
    auto a = startViewer();
    auto b = startViewer();
    a->openNamedFile(first.string());
    a->page().goToLine(30);
    b->openNamedFile(second.string());
    b->page().goToLine(70);
    trigger(*a, "mnuExit");
    trigger(*b, "mnuExit");
    a.reset();
    b.reset();
    auto again = startViewer();
    again->openNamedFile(first.string());
    EXPECT_EQ(again->page().view().TopLine, 30);
    again->openNamedFile(second.string());
    EXPECT_EQ(again->page().view().TopLine, 70);
}

TEST(PageMenu, RememberPositionContinuesWhereTheReaderStopped) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    std::string text;
    for (int i = 0; i < 100; ++i) {
        text += "\xB0\xA1\n";
    }
    // A name that only an exact encoding brings back.
    const auto path = folder.dir().write("a=b;[c] d\xD6\xD0.gb", text);
    const auto other = folder.dir().write("other.gb", text);
    {
        auto window = startViewer();
        action(*window, "rememberPosition").trigger();
        window->openNamedFile(path.string());
        window->page().goToLine(40);
        window->openNamedFile(other.string());
        EXPECT_EQ(window->page().view().TopLine, 1);
        window->openNamedFile(path.string());
        EXPECT_EQ(window->page().view().TopLine, 40);
        window->page().goToLine(60);
        trigger(*window, "mnuExit");
    }
    EXPECT_NE(folder.profileText()->find("RememberPosition=1"), std::string::npos);
    {
        auto window = startViewer();
        window->openNamedFile(path.string());
        EXPECT_EQ(window->page().view().TopLine, 60);
        trigger(*window, "mnuExit");
    }
    // The text has shrunk below the place kept.
    folder.dir().write("a=b;[c] d\xD6\xD0.gb", "\xB0\xA1\n\xB0\xA1\n");
    auto window = startViewer();
    window->openNamedFile(path.string());
    EXPECT_EQ(window->page().view().TopLine, 1);
}

} // namespace
} // namespace tessavue
