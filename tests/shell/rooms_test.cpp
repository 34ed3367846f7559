// SPDX-License-Identifier: GPL-3.0-or-later
// Each reading room on its own: a page in a bare window and the room's part
// of the settings, without the main window.
#include "page/client_area.h"
#include "reading/bookmark_window.h"
#include "reading/bookmarks_room.h"
#include "reading/chapter_window.h"
#include "reading/chapters_room.h"
#include "reading/find_room.h"
#include "reading/find_window.h"
#include "reading/opening_room.h"
#include "reading/positions_room.h"
#include "reading/reading_view.h"
#include "render/fixtures.h"
#include "text/encoding/text_encoding.h"
#include "viewer_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>

namespace tessavue {
namespace {

// `lines` numbered ASCII lines, as read from `name`.
Document numberedText(int lines, const std::string& name = "/texts/novel.txt",
                      const std::string& every = "line") {
    std::string bytes;
    for (int i = 1; i <= lines; ++i) {
        bytes += every + " " + std::to_string(i) + "\n";
    }
    Document doc = testing::documentOf(bytes, {});
    // The name is set by hand because the bytes come from memory; the bookmark and position tests
    // below look a text up by this path, so two documents of one name count as the same text.
    doc.FileName = name;
    return doc;
}

// A bare window with one page and default settings. The window owns the page once it is the
// central widget, so the raw pointer needs no delete. Declare a room after its Room, so that it is
// destroyed while the page and the settings it refers to still exist.
struct Room {
    QMainWindow window;
    PageView* page = new PageView;
    ReadingSettings reading;
    Room() {
        window.setCentralWidget(page);
        window.resize(789, 530);
        page->glyphs().use(testing::randomGlyphs(3));
    }
    // Takes the document by value and moves it on to the page, so a caller that has finished with
    // its own copy should move it in.
    void show(Document doc, bool limited = true) { page->showText(std::move(doc), {}, limited); }
};

// Finds a command by its object name, at any depth below the room. It returns a reference, and
// gtest's ASSERT macros need a void function, so a missing name is reported by an EXPECT that
// prints it.
QAction& action(const QObject& room, const char* name) {
    auto* found = room.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

TEST(FindRoom, FindsFromThePagesTopAndSaysWhatItFound) {
    Room r;
    r.show(numberedText(300));
    FindRoom find(*r.page);
    action(find, "find").trigger();
    ASSERT_NE(find.findWindow(), nullptr);
    find.find(QStringLiteral("line 250"), true, true);
    ASSERT_TRUE(r.page->match());
    EXPECT_EQ(r.page->topLine(), 250);
    find.find(QStringLiteral("LINE 9"), true, true);
    EXPECT_EQ(find.findWindow()->note(), QStringLiteral("Not found"));
    find.find(QStringLiteral("LINE 9"), false, true);
    EXPECT_EQ(find.findWindow()->note(), QStringLiteral("Continued from the top"));
}

TEST(BookmarksRoom, MarksTheTopLineAndListsTheTextsMarks) {
    Room r;
    r.show(numberedText(300));
    Bookmarks marks;
    BookmarksRoom bookmarks(*r.page, marks);
    r.page->goToLine(40);
    action(bookmarks, "addBookmark").trigger();
    EXPECT_EQ(marks.of(r.page->text().filePath()), std::vector<std::int64_t>{r.page->topOffset()});
    action(bookmarks, "bookmarks").trigger();
    ASSERT_NE(bookmarks.bookmarkWindow(), nullptr);
    ASSERT_EQ(bookmarks.bookmarkWindow()->entries().size(), 1U);
    EXPECT_EQ(bookmarks.bookmarkWindow()->entries()[0].line, 40);

    // A text full of bookmarks takes no new one, and says so.
    std::vector<std::int64_t> full;
    // Even offsets from 0 to 1998, rising and distinct, within the 2592 bytes of the text. The
    // page's top is still at 303, an odd offset, so the mark asked for below is a new one and not
    // one already in the list.
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(Bookmarks::PerText); ++i) {
        full.push_back(i * 2);
    }
    marks.set(r.page->text().filePath(), full);
    testing::BoxSeen box;
    testing::ModalAnswers answers;
    // The answer is queued before the command runs, because a modal box holds trigger() until it
    // is closed. That none is left afterwards shows that the box did open.
    answers.thenBox(&box);
    action(bookmarks, "addBookmark").trigger();
    EXPECT_EQ(answers.left(), 0U);
    EXPECT_EQ(box.text, "A text holds at most 1000 bookmarks: remove one to add another.");
    EXPECT_EQ(marks.of(r.page->text().filePath()), full);
}

TEST(ChaptersRoom, StepsThroughTheReadersOwnHeadings) {
    Room r;
    std::string bytes;
    std::vector<std::int64_t> headings;
    for (int chapter = 1; chapter <= 3; ++chapter) {
        // Taken before the heading is appended, so it is the offset of the heading's first byte.
        // Each part has 7 bytes of heading and 40 lines of 48, which puts the headings at 0, 1927
        // and 3854.
        headings.push_back(static_cast<std::int64_t>(bytes.size()));
        bytes += "Part " + std::to_string(chapter) + "\n";
        for (int line = 0; line < 40; ++line) {
            bytes += "A line of the part that is long enough to read.\n";
        }
    }
    Document doc = testing::documentOf(bytes, {});
    doc.FileName = "/texts/parts.txt";
    r.show(std::move(doc));
    r.reading.ChapterPattern = "^Part [0-9]+$";
    ChaptersRoom chapters(*r.page, r.reading);
    // The page opens on the first heading, so the first step goes to the second. The last heading
    // stands twice because a further step from there leaves the page where it is.
    for (const std::int64_t heading : {headings[1], headings[2], headings[2]}) {
        action(chapters, "nextChapter").trigger();
        EXPECT_EQ(r.page->topOffset(), heading);
    }
    action(chapters, "previousChapter").trigger();
    EXPECT_EQ(r.page->topOffset(), headings[1]);
}

// A long list of chapters opens with only the titles of its rows shown
// drawn; a rule with a heading on nearly every line finds no chapters.
TEST(ChaptersRoom, AListOfAnyLengthDrawsOnlyTheTitlesShown) {
    Room r;
    std::string bytes;
    for (int chapter = 1; chapter <= 100000; ++chapter) {
        bytes += "Chapter " + std::to_string(chapter) + "\n";
        for (int line = 0; line < 20; ++line) {
            bytes += "x\n";
        }
    }
    Document doc = testing::documentOf(bytes, {});
    doc.FileName = "/texts/long.txt";
    // Passing false lays the text out without the line limit: 100000 chapters of 21 lines each
    // make 2,100,000 lines, and the list has to reach the last of them.
    r.show(std::move(doc), false);
    r.window.show();
    ChaptersRoom chapters(*r.page, r.reading);
    action(chapters, "chapters").trigger();
    ChapterWindow* list = chapters.chapterWindow();
    ASSERT_NE(list, nullptr);
    // Rows are painted from the event loop, so the titles drawn can be counted only after the
    // waiting events have run.
    QApplication::processEvents();
    EXPECT_EQ(list->tree().topLevelItemCount(), 100000);
    EXPECT_GT(list->titlesDrawn(), 0);
    EXPECT_LT(list->titlesDrawn(), 200);
    // Rows count from 0, so 99999 is the last one, far below those on view. It is asked for after
    // the counts are checked, so that drawing it cannot add to them.
    EXPECT_FALSE(list->titleImage(99999).isNull()) << "any title drawn when asked";

    // A second Room, so the long text's page and settings play no part here.
    Room dense;
    std::string every;
    for (int chapter = 1; chapter <= 5000; ++chapter) {
        // Every second line is a heading, with 2 bytes between one and the next. The window still
        // opens, with an empty tree and a summary that gives the reason.
        every += "Chapter " + std::to_string(chapter) + "\nx\n";
    }
    Document many = testing::documentOf(every, {});
    many.FileName = "/texts/dense.txt";
    dense.show(std::move(many));
    ChaptersRoom headings(*dense.page, dense.reading);
    action(headings, "chapters").trigger();
    ASSERT_NE(headings.chapterWindow(), nullptr);
    EXPECT_EQ(headings.chapterWindow()->tree().topLevelItemCount(), 0);
    EXPECT_TRUE(headings.chapterWindow()->summary().text().contains("too many to be chapters"))
        << headings.chapterWindow()->summary().text().toStdString();
}

// "Volume Pattern..." gives the reader's own rule volumes of its own, kept.
TEST(ChaptersRoom, TheReadersRuleTakesAVolumePattern) {
    Room r;
    std::string bytes;
    // Counts on across the books, so Book A holds Sections 1 and 2 and Book B holds Sections 3 and
    // 4.
    int chapter = 0;
    for (const char* volume : {"Book A", "Book B"}) {
        bytes += std::string(volume) + "\n";
        for (int i = 0; i < 2; ++i) {
            bytes += "Section " + std::to_string(++chapter) + "\n";
            // Half of the lines are headings here too, but 201 bytes of body lie between one
            // section and the next.
            bytes += std::string(200, 'x') + "\n";
        }
    }
    Document doc = testing::documentOf(bytes, {});
    doc.FileName = "/texts/books.txt";
    r.show(std::move(doc));
    r.reading.ChapterPattern = "^Section";
    ChaptersRoom chapters(*r.page, r.reading);
    action(chapters, "chapters").trigger();
    ChapterWindow* list = chapters.chapterWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->tree().topLevelItemCount(), 4) << "chapters alone";
    testing::ModalAnswers answers;
    // Runs while the dialog is open and plays the reader: it types the pattern and accepts. The
    // cast checks that the modal widget is the input dialog and not a message box.
    answers.then([](QWidget& dialog) {
        auto* input = qobject_cast<QInputDialog*>(&dialog);
        ASSERT_NE(input, nullptr);
        input->setTextValue(QStringLiteral("^Book"));
        input->accept();
    });
    // The entry is the last but one of the rules. The signal is emitted by hand because QComboBox
    // sends activated() for a user's choice, not when code sets the index.
    emit list->rules().activated(list->rules().count() - 2);
    EXPECT_EQ(answers.left(), 0U);
    EXPECT_EQ(r.reading.VolumePattern, "^Book");
    EXPECT_TRUE(r.reading.Dirty);
    // With volumes the tree has two levels: the four sections that were top rows are now children,
    // two under each book.
    ASSERT_EQ(list->tree().topLevelItemCount(), 2);
    EXPECT_EQ(list->tree().topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(list->tree().topLevelItem(1)->childCount(), 2);
}

// Typing in the list finds what it shows: in the simplified set 万 finds
// 萬章, drawn as 万章, as find finds it on the page.
TEST(ChaptersRoom, TheFilterFindsWhatTheListShows) {
    Room r;
    std::string utf8;
    for (const char* title : {"萬章 上", "萬章 下", "告子 上"}) {
        utf8 += std::string(title) + "\n" + std::string(300, 'x') + "\n";
    }
    Document doc = testing::documentOf(utf8, {});
    doc.FileName = "/texts/mencius.txt";
    // Converts the document in place and returns how it was read. This has to come before the move
    // on the next line, which hands over the converted text, and the page needs both.
    const encoding::TextEncoding how = encoding::ConvertText(doc, encoding::Encoding::Utf8);
    r.page->showText(std::move(doc), how, true);
    // Matches a title by its ending, a space and then 上 or 下, so the three titles match and the
    // lines of x do not.
    r.reading.ChapterPattern = " [上下]$";
    ChaptersRoom chapters(*r.page, r.reading);
    action(chapters, "chapters").trigger();
    ChapterWindow* list = chapters.chapterWindow();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->tree().topLevelItemCount(), 3);
    // The filter hides rows rather than removing them, so the tree's own count stays at 3 and the
    // rows not hidden have to be counted.
    const auto shown = [list] {
        int count = 0;
        for (int i = 0; i < list->tree().topLevelItemCount(); ++i) {
            count += list->tree().topLevelItem(i)->isHidden() ? 0 : 1;
        }
        return count;
    };
    // Either form of the character leaves the two 萬章 rows, and adding 下 narrows them to one. 告子 上
    // matches none of the three.
    for (const char* typed : {"万", "萬", "万章 下"}) {
        list->filter().setText(QString::fromUtf8(typed));
        EXPECT_EQ(shown(), std::string(typed) == "万章 下" ? 1 : 2) << typed;
    }
    list->filter().setText(QString());
    EXPECT_EQ(shown(), 3);
}

// A kept pattern that takes too long on a line is told, and the automatic
// rules find the chapters in its place, within a moment.
TEST(ChaptersRoom, AKeptPatternThatTakesTooLongIsToldAndLeftAside) {
    Room r;
    std::string bytes;
    for (int i = 0; i < 1000; ++i) {
        // A run of 39 letters can be split among the nested repeats of the pattern below in 2^38
        // ways, and the b at the end makes each of them fail, so a backtracking matcher would have
        // to try them all.
        bytes += std::string(39, 'a') + "b\n";
    }
    Document doc = testing::documentOf(bytes, {});
    doc.FileName = "/texts/a.txt";
    r.show(std::move(doc));
    r.reading.ChapterPattern = "(a+)+$";
    ChaptersRoom chapters(*r.page, r.reading);
    testing::BoxSeen box;
    testing::ModalAnswers answers;
    answers.thenBox(&box);
    action(chapters, "nextChapter").trigger();
    EXPECT_EQ(answers.left(), 0U);
    EXPECT_EQ(box.text,
              "The chapter pattern takes too long to match a line: a simpler one will do.");
    // The automatic rules find no heading in lines of this kind either, so the step leaves the
    // page at its first line.
    EXPECT_EQ(r.page->topLine(), 1);
}

TEST(PositionsRoom, KeepsWhereATextWasLeftAndGoesThereAgain) {
    Room r;
    Positions places;
    std::string opened;
    // Made before any text is shown, since it has to notice when one text takes another's place.
    // The callback stands in for the viewer's way of opening a file and just notes the path.
    PositionsRoom positions(*r.page, r.reading, places,
                            [&](const std::string& path) { opened = path; });
    r.show(numberedText(300));
    r.page->goToLine(120);
    const std::int64_t left = r.page->topOffset();
    // Not kept while the reader has not asked for it.
    r.show(numberedText(10, "/texts/other.txt"));
    EXPECT_FALSE(places.find("/texts/novel.txt"));

    action(positions, "rememberPosition").trigger();
    EXPECT_TRUE(r.reading.RememberPosition);
    EXPECT_TRUE(r.reading.Dirty);
    r.show(numberedText(300));
    r.page->goToLine(120);
    r.show(numberedText(10, "/texts/other.txt"));
    EXPECT_EQ(places.find("/texts/novel.txt"), left);
    r.show(numberedText(300));
    EXPECT_EQ(r.page->topLine(), 120);

    positions.showState();
    // The room does not open the file itself: it hands the path to the callback given at
    // construction.
    positions.openRecent("/texts/novel.txt");
    EXPECT_EQ(opened, "/texts/novel.txt");
}

TEST(OpeningRoom, AnotherEncodingShowsTheBytesReadThatWayAndIsKept) {
    Room r;
    // 中文 in UTF-8.
    Document doc = testing::documentOf("\xE4\xB8\xAD\xE6\x96\x87\n", {});
    doc.FileName = "/texts/utf8.txt";
    r.show(std::move(doc));
    OpeningRoom opening(*r.page, r.reading);
    opening.chooseEncoding(encoding::Encoding::Utf8);
    EXPECT_EQ(r.reading.Encoding, encoding::Encoding::Utf8);
    EXPECT_TRUE(r.reading.Dirty);
    EXPECT_TRUE(r.page->text().encoding().converted);
    // The page holds its text as GB2312 whatever the file's encoding was, so the six bytes of
    // UTF-8 are now four.
    EXPECT_EQ(r.page->document().textShown(), "\xD6\xD0\xCE\xC4\n");

    // The choice for the run lies over the profile's setting and leaves it as it is; the action
    // then turns over the limit in force, here from off to on.
    opening.setNoLineLimitForThisRun();
    EXPECT_FALSE(opening.lineLimit());
    EXPECT_TRUE(r.reading.LineLimit) << "the profile's choice stays";
    action(opening, "noLineLimit").trigger();
    EXPECT_TRUE(opening.lineLimit()) << "the run's choice turned over";
    EXPECT_TRUE(r.page->document().LineTable.limited()) << "laid out again in the table";
}

// A text shown as GB2312 bytes that its beginning says is UTF-8 gets the
// strip above the page: Show shows it so, and a GB2312 text gets none.
TEST(OpeningRoom, AStripOffersTheEncodingATextLooksLike) {
    Room r;
    OpeningRoom opening(*r.page, r.reading);
    Document utf8 = testing::documentOf("\xE4\xB8\xAD\xE6\x96\x87\n", {});
    utf8.FileName = "/texts/utf8.txt";
    r.show(std::move(utf8));
    // isHidden() tells of the strip's own state. The window is not shown in this test, so
    // isVisible() would be false either way.
    ASSERT_FALSE(opening.strip()->isHidden());
    const auto* words = opening.strip()->findChild<QLabel*>(QStringLiteral("encodingStripWords"));
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->text(), QStringLiteral("This text looks like UTF-8. Show it as UTF-8?"));
    action(*opening.strip(), "encodingStripShow").trigger();
    EXPECT_TRUE(opening.strip()->isHidden());
    EXPECT_TRUE(r.page->text().encoding().converted);
    EXPECT_EQ(r.page->document().textShown(), "\xD6\xD0\xCE\xC4\n");

    r.reading.Encoding = encoding::Encoding::GB2312;
    // The same characters, this time as GB2312 bytes, which the page can show as they are, so
    // there is nothing to offer.
    Document gb = testing::documentOf("\xD6\xD0\xCE\xC4\n", {});
    gb.FileName = "/texts/gb.txt";
    r.show(std::move(gb));
    EXPECT_TRUE(opening.strip()->isHidden());
}

TEST(ReadingView, ZoomIsKeptAndEscapeClearsTheSelection) {
    Room r;
    r.show(numberedText(300));
    ReadingView view(r.window, *r.page, r.reading);
    action(view, "zoomIn").trigger();
    EXPECT_EQ(r.page->zoom(), 2);
    EXPECT_EQ(r.reading.Zoom, 2);
    EXPECT_TRUE(r.reading.Dirty);
    action(view, "actualSize").trigger();
    EXPECT_EQ(r.page->zoom(), 1);

    r.page->selectWholeText();
    ASSERT_TRUE(r.page->selection());
    // Handed straight to the view, which returns true for a key it has used; no focus or event
    // loop is needed.
    const QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(view.takeKey(escape));
    EXPECT_FALSE(r.page->selection());
}

} // namespace
} // namespace tessavue
