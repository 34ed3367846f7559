// SPDX-License-Identifier: GPL-3.0-or-later
// The chapter list and next/previous chapter on the real window: the list
// follows the page, goes to a chapter, filters, draws the titles from the
// glyph files, and takes the reader's own pattern or refuses it.
#include "form1.h"
#include "glyphs/glyph_table.h"
#include "page/client_area.h"
#include "reading/chapter_window.h"
#include "viewer_support.h"
#include "window_support.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace tessavue {
namespace {

using namespace testing;

// The heading lines (GB2312) of the novel, and the line each stands on.
const char* const Headings[] = {
    "\xB5\xDA\xD2\xBB\xBE\xED \xC9\xD9\xC4\xEA", // 第一卷 少年
    "\xB5\xDA\xD2\xBB\xD5\xC2 \xC9\xBD\xB4\xE5", // 第一章 山村
    "\xB5\xDA\xB6\xFE\xD5\xC2 \xD4\xB6\xD0\xD0", // 第二章 远行
    "\xB5\xDA\xC8\xFD\xD5\xC2",                  // 第三章
    "\xB5\xDA\xB6\xFE\xBE\xED \xBD\xAD\xBA\xFE", // 第二卷 江湖
    "\xB5\xDA\xD2\xBB\xD5\xC2 \xB3\xF5\xBC\xFB", // 第一章 初见
    "\xB5\xDA\xB6\xFE\xD5\xC2 \xB1\xF0\xC0\xEB", // 第二章 别离
};
constexpr int BodyLines = 30;

int headingLine(int k) {
    return 2 + k * (BodyLines + 2);
}

// The body lines hold no 第, so the seven headings alone can match a chapter rule.
std::string novel() {
    std::string text = "a foreword\n";
    for (const char* heading : Headings) {
        text += std::string(heading) + "\n\n";
        for (int i = 0; i < BodyLines; ++i) {
            text += "the story goes on, line " + std::to_string(i) + "\n";
        }
    }
    return text;
}

// The folder is declared before the window, so the window is destroyed first, while its profile
// and text still exist.
struct NovelShown {
    NovelShown() : folder(true, true) {
        folder.writeProfile(PlainProfile);
        file = folder.dir().write("novel.gb", novel()).string();
        window = startViewer();
        window->show();
        window->openNamedFile(file);
        QApplication::setActiveWindow(window.get());
    }
    // Gives null when Ctrl+T has brought no tree, so callers assert on it before use.
    QTreeWidget* openList() const {
        QTest::keyClick(window->windowHandle(), Qt::Key_T, Qt::ControlModifier);
        return window->findChild<QTreeWidget*>(QStringLiteral("chapterTree"));
    }
    // Activates the main window before each Alt key, so that a step does not depend on which
    // window was active last.
    void key(Qt::Key key) const {
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(window->windowHandle(), key, Qt::AltModifier);
    }
    ViewerFolder folder;
    std::string file;
    std::unique_ptr<TForm1> window;
};

TEST(ChapterList, VolumesAndChaptersFollowThePageAndAltPageDownAndUpStepThroughThem) {
    const NovelShown shown;
    QTreeWidget* tree = shown.openList();
    ASSERT_NE(tree, nullptr);
    // Two volumes with three and two chapters make the seven entries that the summary counts.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 2);
    const auto* summary = shown.window->findChild<QLabel*>(QStringLiteral("chapterSummary"));
    EXPECT_EQ(summary->text(), QString::fromUtf8("7 chapters by the rule 第N章, 0 with oddities"));
    // Titles are drawn from the glyph files: 第 first.
    const QImage title = shown.window->findChild<ChapterWindow*>()->titleImage(1);
    EXPECT_EQ(glyphNumberAt(title, 8, 0, clGreen), GlyphIndex(0xB5, 0xDA));

    auto& window = *shown.window;
    for (int k = 0; k < 7; ++k) {
        shown.key(Qt::Key_PageDown);
        EXPECT_EQ(window.page().view().TopLine, headingLine(k)) << k;
        // An empty string is contained in every title, so this finds all items, each volume before
        // its own chapters. That is the order of Headings: item 4 is the second volume.
        EXPECT_EQ(tree->currentItem(),
                  tree->findItems(QString(), Qt::MatchContains | Qt::MatchRecursive).value(k))
            << k;
    }
    shown.key(Qt::Key_PageDown);
    EXPECT_EQ(window.page().view().TopLine, headingLine(6)) << "at the last chapter nothing moves";
    window.page().goToLine(headingLine(3) + 5);
    shown.key(Qt::Key_PageUp);
    EXPECT_EQ(window.page().view().TopLine, headingLine(3)) << "inside a chapter: its own heading";
    shown.key(Qt::Key_PageUp);
    EXPECT_EQ(window.page().view().TopLine, headingLine(2));
    window.page().goToLine(1);
    shown.key(Qt::Key_PageUp);
    EXPECT_EQ(window.page().view().TopLine, 1) << "before the first chapter nothing moves";

    // A click goes to a chapter; typing filters by title.
    QTreeWidgetItem* item = tree->topLevelItem(1)->child(1);
    // The click needs a rectangle inside the viewport, which an item scrolled out of view does not
    // have.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    EXPECT_EQ(window.page().view().TopLine, headingLine(6));
    auto* filter = window.findChild<QLineEdit*>(QStringLiteral("chapterFilter"));
    filter->setText(QString::fromUtf8("二"));
    int shownItems = 0;
    // isHidden tells of the item's own row only, so a chapter under a hidden volume would still be
    // counted.
    for (QTreeWidgetItem* any :
         tree->findItems(QString(), Qt::MatchContains | Qt::MatchRecursive)) {
        shownItems += any->isHidden() ? 0 : 1;
    }
    EXPECT_EQ(shownItems, 4) << "第二章 twice, 第二卷, and the first volume that holds one";
}

TEST(ChapterList, TheReadersPatternIsKeptAndABadOneRefusedWithItsPosition) {
    const NovelShown shown;
    QTreeWidget* tree = shown.openList();
    ASSERT_NE(tree, nullptr);
    auto* rules = shown.window->findChild<QComboBox*>(QStringLiteral("chapterRules"));
    ASSERT_NE(rules, nullptr);
    // Makes the answer to the input dialog. A failed ASSERT_NE returns from the inner lambda
    // alone, which must therefore return nothing.
    const auto typePattern = [](const char* pattern) {
        return [pattern](QWidget& dialog) {
            auto* input = qobject_cast<QInputDialog*>(&dialog);
            ASSERT_NE(input, nullptr);
            input->setTextValue(QString::fromUtf8(pattern));
            input->accept();
        };
    };
    BoxSeen refused;
    ModalAnswers answers;
    // The answers are queued before the signal, since the dialogs are modal and would otherwise
    // wait for a reader: first the input, then the box that refuses it.
    answers.then(typePattern("第(")).thenBox(&refused);
    // The last entry asks for the reader's own pattern. The signal is emitted by hand because
    // setting the index in code does not raise activated.
    emit rules->activated(rules->count() - 1);
    EXPECT_EQ(answers.left(), 0U);
    EXPECT_TRUE(refused.text.contains(QStringLiteral("missing closing parenthesis")))
        << refused.text.toStdString();
    // The offset counts UTF-8 bytes: three for 第 and one for the bracket.
    EXPECT_TRUE(refused.text.contains(QStringLiteral("offset 4"))) << refused.text.toStdString();
    EXPECT_EQ(tree->topLevelItemCount(), 2) << "the automatic chapters stay";

    // A pattern pasted with line breaks is refused: it would be lines of
    // the profile.
    BoxSeen oneLine;
    ModalAnswers pasted;
    pasted.then(typePattern("X\n[Reading]\nZoom=4")).thenBox(&oneLine);
    emit rules->activated(rules->count() - 1);
    EXPECT_EQ(pasted.left(), 0U);
    EXPECT_EQ(oneLine.text, QStringLiteral("A pattern is one line: it may not hold a line break."));
    EXPECT_EQ(tree->topLevelItemCount(), 2);

    ModalAnswers kept;
    // No box is queued, as a good pattern asks nothing more. The dot takes one whole character, 一
    // or 二, so headings 0 and 4 match and no 章 line does.
    kept.then(typePattern("^第.卷"));
    emit rules->activated(rules->count() - 1);
    EXPECT_EQ(kept.left(), 0U);
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 0) << "the two volumes alone";
    EXPECT_EQ(rules->itemText(0).left(14), QStringLiteral("Custom Pattern"));
    shown.window->close();
    // The pattern is kept in UTF-8 although the novel is GB2312; the line break in the search
    // shows that nothing follows it.
    EXPECT_NE(shown.folder.profileText()->find("ChapterPattern=^\xE7\xAC\xAC.\xE5\x8D\xB7\n"),
              std::string::npos)
        << *shown.folder.profileText();
}

} // namespace
} // namespace tessavue
