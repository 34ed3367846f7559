// SPDX-License-Identifier: GPL-3.0-or-later
// The typesetting room on a page in a bare window: each choice lays the
// text out anew where it was and is kept; zoom and full screen never cut a
// line; copy gives the file's own characters across a joined break.
#include "page/client_area.h"
#include "qt_surface/image_surface.h"
#include "reading/typesetting_room.h"
#include "render/fixtures.h"
#include "text/characters.h"
#include "text/encoding/text_encoding.h"
#include "text/typeset.h"
#include "viewer_support.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <gtest/gtest.h>
#include <string>

namespace tessavue {
namespace {

constexpr char Zhong[] = "\xD6\xD0"; // 中
constexpr char Comma[] = "\xA3\xAC"; // ，

std::string repeated(const std::string& what, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += what;
    }
    return all;
}

// Lines of 46 characters and a comma, so that the classic layout opens a
// line with it.
Document commaText(int lines) {
    const std::string line = repeated(Zhong, 46) + Comma + repeated(Zhong, 5) + "\n";
    Document doc = testing::documentOf(repeated(line, lines), {});
    doc.FileName = "/texts/commas.txt";
    return doc;
}

struct Page {
    QMainWindow window;
    PageView* page = new PageView;
    ReadingSettings reading;
    explicit Page(QSize size = {789, 530}) {
        window.setCentralWidget(page);
        window.resize(size);
        page->glyphs().use(testing::randomGlyphs(3));
    }
    void show(Document doc, bool limited = true) { page->showText(std::move(doc), {}, limited); }
};

QAction& action(const QObject& room, const char* name) {
    auto* found = room.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

bool anyLineOpensWithComma(const Document& doc) {
    for (std::int32_t n = 1; n <= doc.LineCount(); ++n) {
        const std::int32_t start = doc.LineTable.at(n - 1);
        if (doc.textShown().substr(static_cast<std::size_t>(start), 2) == Comma) {
            return true;
        }
    }
    return false;
}

TEST(TypesettingRoom, EachChoiceLaysTheTextOutAnewWhereItWasAndIsKept) {
    Page p;
    p.show(commaText(300));
    TypesettingRoom room(*p.page, p.reading);
    EXPECT_TRUE(anyLineOpensWithComma(p.page->document()));
    p.page->goToLine(201);
    const std::int64_t place = p.page->topOffset();

    action(room, "chineseLineBreaking").trigger();
    const Document& doc = p.page->document();
    EXPECT_FALSE(anyLineOpensWithComma(doc));
    EXPECT_TRUE(p.reading.Typeset.chineseBreaking);
    EXPECT_TRUE(p.reading.Dirty);
    EXPECT_EQ(LineOfByte(doc, static_cast<std::int32_t>(place)), p.page->topLine());

    // Off again: the classic lines, from the very place.
    action(room, "chineseLineBreaking").trigger();
    EXPECT_TRUE(doc.Typeset.plain());
    EXPECT_TRUE(anyLineOpensWithComma(doc));
    EXPECT_EQ(p.page->topOffset(), place);

    action(room, "indentParagraphs").trigger();
    EXPECT_EQ(p.reading.Typeset.indent, 2);
    EXPECT_EQ(doc.Typeset.indentCells, 4);
    action(room, "removeBlankLines").trigger();
    EXPECT_EQ(p.reading.Typeset.blankLines, 0);
    action(room, "indentParagraphs").trigger();
    action(room, "removeBlankLines").trigger();
    EXPECT_TRUE(p.reading.Typeset.plain());
    EXPECT_EQ(p.page->topOffset(), place);
}

TEST(TypesettingRoom, AChoiceTheLineLimitCannotHoldKeepsTheLinesItHad) {
    Page p;
    // As many lines as the table holds, each the page's width: an indent
    // makes each two.
    const std::string line = repeated(Zhong, 45) + "\n";
    Document doc = testing::documentOf(repeated(line, LineList::MaxLines), {});
    doc.FileName = "/texts/full.txt";
    p.show(std::move(doc));
    TypesettingRoom room(*p.page, p.reading);
    testing::BoxSeen seen;
    testing::ModalAnswers answers;
    answers.thenBox(&seen);
    action(room, "indentParagraphs").trigger();
    EXPECT_EQ(p.page->document().LineCount(), LineList::MaxLines);
    EXPECT_TRUE(p.page->document().Typeset.plain());
    EXPECT_EQ(p.reading.Typeset.indent, -1);
    EXPECT_FALSE(action(room, "indentParagraphs").isChecked());
    EXPECT_EQ(seen.text, QStringLiteral("List index out of bounds"));
}

// The rightmost ink of the page drawn, in the page's own pixels.
int rightmostInk(PageView& page) {
    const QImage& image = page.pageImage();
    const std::uint32_t ink = rgbOf(page.look().ForeColour) & 0xFFFFFF;
    int right = -1;
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == ink) {
                right = std::max(right, x);
            }
        }
    }
    return right;
}

TEST(PageWidth, ZoomAndFullScreenNeverCutALine) {
    Page p({1920, 1080});
    p.window.show();
    // Lines of 80 characters: two at the page's own width, three at 37.
    Document doc = testing::documentOf(repeated(repeated(Zhong, 80) + "\n", 100), {});
    doc.FileName = "/texts/long-lines.txt";
    p.show(std::move(doc), false);
    const std::int32_t classic = p.page->document().LineCount();
    p.page->goToLine(51);
    const std::int64_t place = p.page->topOffset();

    p.page->setZoom(3);
    // 640 pixels hold 37 characters between the margins.
    EXPECT_EQ(p.page->layoutWidth(), 74);
    EXPECT_GT(p.page->document().LineCount(), classic);
    EXPECT_LT(rightmostInk(*p.page), p.page->view().PageWidth - 16);
    EXPECT_EQ(LineOfByte(p.page->document(), static_cast<std::int32_t>(place)), p.page->topLine());
    p.page->setAlone(true, p.page->lineWidth());
    EXPECT_LT(rightmostInk(*p.page), p.page->view().PageWidth - 16);

    // Back at 1x in the window: the page's own width, lines as before.
    p.page->setAlone(false, p.page->lineWidth());
    p.page->setZoom(1);
    EXPECT_EQ(p.page->layoutWidth(), 92);
    EXPECT_EQ(p.page->document().LineCount(), classic);
    EXPECT_EQ(p.page->topOffset(), place);
}

TEST(PageWidth, AtOneTimesTheWindowCutsTheLineAsEverUnlessLinesFitIt) {
    Page p({500, 530});
    p.window.show();
    p.show(commaText(20), false);
    EXPECT_EQ(p.page->layoutWidth(), 92);
    EXPECT_GE(rightmostInk(*p.page), p.page->view().PageWidth - 3);
    TypesettingRoom room(*p.page, p.reading);
    action(room, "fitLinesToWindow").trigger();
    EXPECT_TRUE(p.reading.FitWidth);
    EXPECT_LT(p.page->layoutWidth(), 92);
    EXPECT_LT(rightmostInk(*p.page), p.page->view().PageWidth - 16);
    // A wider window: lines as wide as it is, past the page's own width.
    p.window.resize(1600, 530);
    EXPECT_GT(p.page->layoutWidth(), 92);
}

TEST(TypesettingRoom, CopyGivesTheFilesOwnCharactersAcrossAJoinedBreak) {
    Page p;
    // A hard-wrapped text in UTF-8, its lines of 20 characters.
    std::string utf8;
    const std::string wrappedLine = repeated("\xE6\x98\xA5", 20) + "\n"; // 春
    for (int i = 0; i < 12; ++i) {
        utf8 += wrappedLine + wrappedLine + "\xE6\x98\xA5\xE3\x80\x82\n"; // 春。
    }
    Document doc = testing::documentOf(utf8, {});
    doc.FileName = "/texts/wrapped.txt";
    const encoding::TextEncoding how = encoding::ConvertText(doc, encoding::Encoding::Utf8);
    p.page->showText(std::move(doc), how, true);
    TypesettingRoom room(*p.page, p.reading);
    action(room, "joinWrappedLines").trigger();
    const Document& shown = p.page->document();
    ASSERT_GT(shown.Typeset.wrapWidth, 0);
    // Each paragraph of 41 characters: one line of 46 then a line-feed.
    EXPECT_EQ(shown.LineCount(), 12);
    p.page->selectWholeText();
    EXPECT_EQ(p.page->selectedText().toStdString(), utf8);
}

} // namespace
} // namespace tessavue
