// SPDX-License-Identifier: GPL-3.0-or-later
// Find, select and copy on the real main window.
#include "form1.h"
#include "glyphs/glyph_table.h"
#include "page/client_area.h"
#include "reading/find_window.h"
#include "viewer_support.h"
#include "window_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace tessavue {
namespace {

using namespace testing;

std::string filler(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += "filler\n";
    }
    return text;
}

QWidget& page(TForm1& window) {
    return *window.findChild<QWidget*>(QStringLiteral("Page"));
}

// Where the text lies: line 100 "啊啊 word Word", line 200 "“quote” 中文们".
// 啊啊 holds the bytes of “ (A1B0) across its characters' boundary.
const std::string FindText = "start\n" + filler(98) + "\xB0\xA1\xB0\xA1 word Word\n" + filler(99) +
                             "\xA1\xB0quote\xA1\xB1 \xD6\xD0\xCE\xC4\xC3\xC7\n";

TEST(Find, SearchesStepByStepAsAReaderDoes) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    const auto path = folder.dir().write("find.txt", FindText);
    auto window = startViewer();
    window->openNamedFile(path.string());
    ASSERT_EQ(window->page().document().LineCount(), 200);

    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    FindWindow* find = window->findChild<FindWindow*>();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    auto* field = find->findChild<QLineEdit*>(QStringLiteral("findText"));
    auto* matchCase = find->findChild<QCheckBox*>(QStringLiteral("matchCase"));

    struct Step {
        const char* query;
        bool matchCase;
        bool forward;
        int line;    // of the match, 0: none shown
        int topLine; // after the search
        const char* note;
    };
    const Step steps[] = {
        {"“", true, true, 200, 200, ""}, // the bytes across 啊啊 are skipped
        {"“", true, true, 200, 200, "Continued from the top"},
        {"WORD", false, true, 100, 100, "Continued from the top"},
        {"Word", true, true, 100, 100, ""}, // the same page: the view stays
        {"中文", true, false, 200, 200, "Continued from the bottom"},
        {"們", true, true, 200, 200, ""}, // as its simplified form 们
        {"zebra", true, true, 200, 200, "Not found"},
        {"한", true, true, 200, 200, "A character of the query is not in GB2312"},
    };
    for (const Step& step : steps) {
        field->setText(QString::fromUtf8(step.query));
        matchCase->setChecked(step.matchCase);
        if (step.forward) {
            QTest::keyClick(field, Qt::Key_Return);
        } else {
            QTest::keyClick(field, Qt::Key_F3, Qt::ShiftModifier);
        }
        EXPECT_EQ(find->note(), QString::fromUtf8(step.note)) << step.query;
        EXPECT_EQ(window->page().view().TopLine, step.topLine) << step.query;
        ASSERT_TRUE(window->page().match()) << step.query;
        const std::int32_t begin = window->page().match()->begin;
        const Document& doc = window->page().document();
        EXPECT_GE(begin, doc.LineTable.at(step.line - 1)) << step.query;
        EXPECT_LT(begin, step.line < doc.LineCount() ? doc.LineTable.at(step.line) : doc.TextSize)
            << step.query;
    }
    // The last match, 们 after 中文 at the top of the page, is drawn inverted:
    // its glyph's ink in the paper colour, its cell in the ink.
    const QImage shown = grabPage(*window);
    const int x = 20 + 16 + 5 * 8 + 16 + 8 + 2 * 16;
    EXPECT_EQ(glyphNumberAt(shown, x, 10, clWhite), GlyphIndex(0xC3, 0xC7));
    EXPECT_EQ(glyphNumberAt(shown, x, 10, clGreen), ~GlyphIndex(0xC3, 0xC7) & 0xFFFF);
    EXPECT_EQ(glyphNumberAt(shown, x - 16, 10, clGreen), GlyphIndex(0xCE, 0xC4));

    // The page's own moves end the highlight; F3 on the page searches again.
    scrollBar(*window).setValue(1);
    EXPECT_FALSE(window->page().match());
    field->setText(QStringLiteral("word"));
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window->windowHandle(), Qt::Key_F3);
    EXPECT_EQ(window->page().view().TopLine, 100);
    ASSERT_TRUE(window->page().match());
    EXPECT_EQ(window->page().match()->begin, window->page().document().LineTable.at(99) + 5);

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(find->isVisible());
    EXPECT_TRUE(window->page().match());
}

void mouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons held,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(&widget, &event);
}

void drag(QWidget& widget, QPoint from, QPoint to) {
    mouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    mouse(widget, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

QAction& copyCommand(TForm1& window) {
    return *window.findChild<QAction*>(QStringLiteral("copy"));
}

QString copied(TForm1& window) {
    QApplication::clipboard()->clear();
    QApplication::setActiveWindow(&window);
    QTest::keyClick(window.windowHandle(), Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
}

TEST(Selection, DragShiftClickAndSelectAllCopyTheTextsOwnCharacters) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    // Line 1 "ab中文\r\n", line 2 "line two\n", line 3 a pair GB2312 leaves
    // empty, then "end".
    const auto path =
        folder.dir().write("select.txt", "ab\xD6\xD0\xCE\xC4\r\nline two\n\xA2\xA1 end");
    auto window = startViewer();
    window->openNamedFile(path.string());
    ASSERT_EQ(window->page().document().LineCount(), 3);
    QWidget& p = page(*window);
    const QImage plain = grabPage(*window);
    constexpr int Line2 = 10 + 22;

    // From b to the "n" of line: both ends included, the text's CR LF too.
    drag(p, QPoint(30, 15), QPoint(20 + 2 * 8 + 3, Line2 + 5));
    EXPECT_EQ(window->page().selection(), (ByteRange{1, 11}));
    EXPECT_TRUE(copyCommand(*window).isEnabled());
    EXPECT_EQ(copied(*window), QString::fromUtf8("b中文\r\nlin"));
    const QImage shown = grabPage(*window);
    EXPECT_EQ(glyphNumberAt(shown, 36, 10, clWhite), GlyphIndex(0xD6, 0xD0));
    EXPECT_EQ(pixelAt(shown, 20, 10), clWhite); // "a" is not selected
    EXPECT_EQ(pixelAt(shown, 28, 10), clGreen); // the cell of "b" is

    // Dragged backwards the same characters; Shift+click moves the end, from
    // the "n" where the drag began.
    drag(p, QPoint(20 + 2 * 8 + 3, Line2 + 5), QPoint(30, 15));
    EXPECT_EQ(window->page().selection(), (ByteRange{1, 11}));
    mouse(p, QEvent::MouseButtonPress, QPoint(400, Line2 + 22), Qt::LeftButton, Qt::ShiftModifier);
    mouse(p, QEvent::MouseButtonRelease, QPoint(400, Line2 + 22), Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(copied(*window), QString::fromUtf8("ne two\n\uFFFD end"));
    // A click without a drag clears it; Ctrl+C then leaves the clipboard.
    mouse(p, QEvent::MouseButtonPress, QPoint(30, 15), Qt::LeftButton);
    mouse(p, QEvent::MouseButtonRelease, QPoint(30, 15), Qt::NoButton);
    EXPECT_FALSE(window->page().selection());
    EXPECT_FALSE(copyCommand(*window).isEnabled()) << "the menu offers Copy only for a selection";
    EXPECT_EQ(copied(*window), QString());

    QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(copied(*window), QString::fromUtf8("ab中文\r\nline two\n\xEF\xBF\xBD end"));
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(window->page().selection());
    EXPECT_EQ(grabPage(*window), plain);
}

TEST(Selection, DraggingPastTheBottomScrollsAndSelectsOn) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    const auto path = folder.dir().write("long.txt", filler(300));
    auto window = startViewer();
    window->openNamedFile(path.string());
    window->page().goToLine(50);
    QWidget& p = page(*window);
    mouse(p, QEvent::MouseButtonPress, QPoint(25, 15), Qt::LeftButton);
    mouse(p, QEvent::MouseMove, QPoint(25, p.height() + 10), Qt::LeftButton);
    QTest::qWait(400);
    mouse(p, QEvent::MouseButtonRelease, QPoint(25, p.height() + 10), Qt::NoButton);
    const int top = window->page().view().TopLine;
    EXPECT_GT(top, 52);
    ASSERT_TRUE(window->page().selection());
    EXPECT_EQ(window->page().selection()->begin, 49 * 7);
    // To the last line shown, which the drag has brought onto the page.
    EXPECT_GE(window->page().selection()->end, (top + window->page().view().VisibleLines - 1) * 7);
    QTest::qWait(200);
    EXPECT_EQ(window->page().view().TopLine, top) << "the page stops with the button's release";
}

} // namespace
} // namespace tessavue

namespace tessavue {
namespace {

using namespace testing;

// A converted text keeps the characters GB2312 lacks: Ctrl+C gives them as
// the file writes them, and find finds them, where a text shown as read
// refuses them.
TEST(ConvertedText, CopyAndFindFollowTheFile) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    const std::string utf8 = "萬里 劒光\r\n中文\n";
    const auto path = folder.dir().write("poem.txt", utf8);
    auto window = startViewer();
    window->openNamedFile(path.string());
    window->findChild<QAction*>(QStringLiteral("encodingUTF8"))->trigger();
    window->findChild<QAction*>(QStringLiteral("selectAll"))->trigger();
    EXPECT_EQ(copied(*window), QString::fromUtf8(utf8));

    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    FindWindow* find = window->findChild<FindWindow*>();
    ASSERT_NE(find, nullptr);
    auto* field = find->findChild<QLineEdit*>(QStringLiteral("findText"));
    field->setText(QString::fromUtf8("劒光"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(find->note(), QString());
    ASSERT_TRUE(window->page().match());
    EXPECT_EQ(window->page().match()->begin, 5) << "after 萬里 and the space";
    field->setText(QString::fromUtf8("한"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(find->note(), QStringLiteral("Not found")) << "no refusal: the text keeps all";
}

} // namespace
} // namespace tessavue
