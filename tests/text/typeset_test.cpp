// SPDX-License-Identifier: GPL-3.0-or-later
// Typesetting: the line breaking of Chinese, paragraphs of a hard-wrapped
// text joined, one indent, blank lines, and the lines it makes mapped back
// to the text's bytes, laid out whole, in pieces and in parts alike.
#include "base/run_time_error.h"
#include "render/page_hit.h"
#include "support/gb2312.h"
#include "text/characters.h"
#include "text/find.h"
#include "text/layout.h"
#include "text/typeset.h"
#include "text/typeset_marks.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace tessavue {
namespace {

// The UTF-8 `text` in GB2312, as the viewer holds it.
std::string gb(const std::string& utf8, const char* to = "GB2312", const char* from = "UTF-8") {
    // A failed conversion is recorded against the running test and gives an empty string, so the
    // test runs on and also fails where the text is compared.
    const std::optional<std::string> out = testing::iconvConverted(utf8, to, from);
    EXPECT_TRUE(out) << utf8;
    return out.value_or(std::string());
}

std::string utf8(const std::string& gb2312) {
    return gb(gb2312, "UTF-8", "GB2312");
}

// The buffer holds exactly the text's bytes with no terminator, so TextSize alone bounds it. The
// line table starts empty: a test lays the document out before it reads any lines. The limit is
// lifted because the longer texts here may need more lines than a limited table takes.
Document documentOf(const std::string& bytes) {
    Document doc;
    doc.TextSize = static_cast<std::int32_t>(bytes.size());
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), doc.TextBuffer.get());
    doc.LineTable.setLimited(false);
    return doc;
}

std::vector<std::int32_t> startsOf(const Document& doc) {
    std::vector<std::int32_t> starts;
    for (std::int32_t i = 0; i < doc.LineCount(); ++i) {
        starts.push_back(doc.LineTable.at(i));
    }
    return starts;
}

// The lines as the page shows them, in UTF-8: the indent as full-width
// spaces, then each character shown.
std::vector<std::string> shownLines(const Document& doc) {
    std::vector<std::string> lines;
    // Line numbers count from 1, as LineEnd takes them, while the table counts from 0, hence the n
    // - 1.
    for (std::int32_t n = 1; n <= doc.LineCount(); ++n) {
        ShownLine line(doc, doc.LineTable.at(n - 1), LineEnd(doc, n));
        std::string shown;
        // The indent is not in the text's bytes, so it is added here, in GB2312 like the rest of
        // the line, before the whole line is converted once.
        for (int i = 0; i < line.indentCells(); ++i) {
            shown += "\xA1\xA1";
        }
        ShownChar c;
        while (line.next(c)) {
            // next also returns characters that take no place on the page. They are left out here,
            // so the expected strings hold just what a reader would see.
            if (c.shown) {
                shown.append(reinterpret_cast<const char*>(doc.TextBuffer.get()) + c.pos,
                             static_cast<std::size_t>(c.length));
            }
        }
        lines.push_back(utf8(shown));
    }
    return lines;
}

// The width is in bytes of GB2312, that is in half-width columns: 8 holds four Chinese characters.
std::vector<std::string> setLines(const std::string& text, std::int16_t width,
                                  const Typesetting& how) {
    Document doc = documentOf(gb(text));
    TypesetLines(doc, width, how);
    return shownLines(doc);
}

Typesetting chineseBreaking() {
    Typesetting how;
    how.chineseBreaking = true;
    return how;
}

// One text with the lines expected of it at a width of 8, first without the breaking rule and then
// with it.
struct BreakCase {
    const char* what;
    const char* text;
    std::vector<std::string> plain;
    std::vector<std::string> chinese;
};

TEST(ChineseLineBreaking, NoLineOpensWithAClosingMarkOrEndsWithAnOpeningOne) {
    Typesetting plain;
    plain.indent = -1;
    plain.blankLines = 0; // typeset, but no breaking rule
    const std::vector<BreakCase> cases = {
        {"a comma that would open a line",
         "一二三四，五六",
         {"一二三四", "，五六"},
         {"一二三", "四，五六"}},
        {"a full stop and a closing quote",
         "一二三四」。五",
         {"一二三四", "」。五"},
         {"一二三", "四」。五"}},
        {"an opening mark at a line's end",
         "一二三「四五」",
         {"一二三「", "四五」"},
         {"一二三", "「四五」"}},
        {"an ellipsis at the edge", "一二三……四", {"一二三…", "…四"}, {"一二", "三……四"}},
        {"a dash at the edge", "一二三――四", {"一二三―", "―四"}, {"一二", "三――四"}},
        {"a half-width comma", "一二三四,五", {"一二三四", ",五"}, {"一二三", "四,五"}},
        {"marks that fill a line alone are cut",
         "，，，，，，",
         {"，，，，", "，，"},
         {"，，，，", "，，"}},
    };
    // Plainly, the first line is cut after 四, the fourth character. With the rule the comma may
    // not open line two, so the break moves back one character and 四 goes down with it. In 一二三……四
    // the break after the first … and the one before it are both barred, so it moves back two, to
    // before 三. Six commas leave no allowed break at all, and the line is then cut at its full
    // width, four and two.
    for (const BreakCase& c : cases) {
        EXPECT_EQ(setLines(c.text, 8, plain), c.plain) << c.what;
        Typesetting how = chineseBreaking();
        // The same setting as in plain, so that the two expectations differ by the breaking rule.
        how.blankLines = 0;
        EXPECT_EQ(setLines(c.text, 8, how), c.chinese) << c.what;
    }
}

TEST(ChineseLineBreaking, ClassesAreTheMarksTheyName) {
    // Every mark the rules name, as GB2312 writes it.
    for (const char* mark : {"，", "。", "、", "；", "：", "？", "！", "）", "」", "』", "》", "〉",
                             "】", "〕", "”", "’", "…", "―"}) {
        // The size is asserted before the two bytes are read: a failed conversion would give an
        // empty string.
        const std::string b = gb(mark);
        ASSERT_EQ(b.size(), 2U) << mark;
        // A class is a set of bits, so the one bit is tested and others may be set beside it.
        EXPECT_NE(typeset::ClassOfPair(b[0], b[1]) & typeset::NoStart, 0) << mark;
    }
    for (const char* mark : {"（", "「", "『", "《", "〈", "【", "〔", "“", "‘"}) {
        const std::string b = gb(mark);
        EXPECT_NE(typeset::ClassOfPair(b[0], b[1]) & typeset::NoEnd, 0) << mark;
    }
    // A1A1 is the full-width space. D6D0 is 中, an ordinary character, which must have no bit set
    // at all.
    EXPECT_NE(typeset::ClassOfPair(0xA1, 0xA1) & typeset::Blank, 0);
    EXPECT_EQ(typeset::ClassOfPair(0xD6, 0xD0), typeset::NoClass);
}

// A hard-wrapped text: each paragraph's lines are 20 characters until its
// last, its first line indented as `indent` says.
std::string wrapped(const std::vector<std::string>& paragraphs, const std::string& indent = "") {
    std::string text;
    for (const std::string& p : paragraphs) {
        // The paragraph is cut in UTF-32, where each character is one unit, since a cut by UTF-8
        // bytes could split one. The indent is counted in the 20 characters, so an indented first
        // line holds fewer of the paragraph's own.
        const std::u32string chars = [&] {
            std::u32string all;
            const std::string u = gb(indent + p, "UTF-32LE");
            // Four bytes make a character, lowest first. The fourth is left out because a code
            // point never needs more than 21 bits.
            for (std::size_t i = 0; i + 4 <= u.size(); i += 4) {
                all += static_cast<char32_t>(static_cast<unsigned char>(u[i]) |
                                             static_cast<unsigned char>(u[i + 1]) << 8 |
                                             static_cast<unsigned char>(u[i + 2]) << 16);
            }
            return all;
        }();
        for (std::size_t i = 0; i < chars.size(); i += 20) {
            std::u32string line = chars.substr(i, 20);
            std::string bytes;
            for (char32_t c : line) {
                bytes.append(reinterpret_cast<const char*>(&c), 4);
            }
            // Each line ends in a line feed, a paragraph's last like the others, so the file marks
            // the end of a paragraph in no other way. A paragraph of 60 characters gives three
            // full lines.
            text += gb(gb(bytes, "UTF-8", "UTF-32LE")) + "\n";
        }
    }
    return text;
}

// Sixty characters without punctuation, each three bytes in UTF-8. The tests cut it with substr at
// multiples of 3: 57 bytes are 19 characters and 90 are 30. Text added or removed here changes
// every offset and expected line built on it.
const std::string Long = "春眠不觉晓处处闻啼鸟夜来风雨声花落知多少白日依山尽黄河入海流欲穷千里目"
                         "更上一层楼床前明月光疑是地上霜举头望明月低头思故乡";

Typesetting joining() {
    Typesetting how;
    how.joinLines = true;
    return how;
}

TEST(JoinWrappedLines, FindsTheWidthTheTextIsWrappedAt) {
    // Each paragraph has 61 characters: three lines of 20 and one of a single character. The full
    // lines are 40 bytes, which is the width expected, in bytes and without the line feed.
    const std::string text = wrapped({Long + "。", Long + "。", Long + "。"});
    EXPECT_EQ(FindWrapWidth(reinterpret_cast<const std::uint8_t*>(text.data()),
                            static_cast<std::int32_t>(text.size())),
              40);
    // A paragraph a line, of every length: no wrap.
    std::string lines;
    // The lines run from 2 to 40 characters and no two are equally long, so no width stands out
    // and 0 is the answer.
    for (int i = 1; i < 40; ++i) {
        lines += gb(Long.substr(0, static_cast<std::size_t>(3 * i)) + "。\n");
    }
    EXPECT_EQ(FindWrapWidth(reinterpret_cast<const std::uint8_t*>(lines.data()),
                            static_cast<std::int32_t>(lines.size())),
              0);
}

TEST(JoinWrappedLines, JoinsAParagraphsLinesAndKeepsWhatEndsOne) {
    Typesetting how = joining();
    // 60 characters: lines of 20 in the file, two of 30 on the page.
    const std::string para = Long.substr(0, 177) + "。";
    // The paragraph as the page shows it at 60 columns: 30 characters, then 29 and the full stop.
    const std::string first = Long.substr(0, 90);
    const std::string second = Long.substr(90, 87) + "。";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string head = "第一章　风起";
    // The paragraphs of 60 characters end on a full line of the file, so length cannot tell where
    // they stop; the full stop does. In the last case the first file line is 19 characters and a
    // full stop, which ends a paragraph at the wrap width. The next 21 characters are wrapped as
    // 20 and 1, and are joined again.
    const std::vector<Case> cases = {
        {"wrapped paragraphs", wrapped({para, para}), {first, second, first, second}},
        {"a heading among wrapped lines",
         wrapped({para}) + gb(head + "\n") + wrapped({para}),
         {first, second, head, first, second}},
        {"a sentence ending at the wrap width",
         wrapped({Long.substr(0, 57) + "。" + Long.substr(57, 60) + "。", para}),
         {Long.substr(0, 57) + "。", Long.substr(57, 60) + "。", first, second}},
    };
    for (const Case& c : cases) {
        Document doc = documentOf(c.text);
        TypesetLines(doc, 60, how);
        // Lines are joined by the width found in the text. Checking it first tells a width that
        // was not found from lines joined wrongly.
        EXPECT_GT(doc.Typeset.wrapWidth, 0) << c.what;
        EXPECT_EQ(shownLines(doc), c.lines) << c.what;
    }
}

TEST(JoinWrappedLines, AnIndentedLineStartsAParagraph) {
    Typesetting how = joining();
    // The second paragraph's first line starts with blanks of the file's
    // own, each kind in turn.
    for (const char* indent : {"  ", "\t", "　　"}) {
        const std::string para = Long.substr(0, 177) + "。";
        const std::string text =
            wrapped({para}) + gb(std::string(indent) + "夜来风雨声\n") + wrapped({para});
        Document doc = documentOf(text);
        TypesetLines(doc, 60, how);
        // Two lines for each long paragraph and one for the indented line between them make five.
        // Were that line joined to its neighbours, the count would differ, and the assertion keeps
        // lines[2] within range.
        const std::vector<std::string> lines = shownLines(doc);
        ASSERT_EQ(lines.size(), 5U) << indent << ::testing::PrintToString(lines);
        // No indent was chosen, so the file's own blanks are still shown.
        EXPECT_EQ(lines[2], std::string(indent) + "夜来风雨声") << indent;
    }
}

TEST(Indent, EveryParagraphStartsWithTheChosenIndentWhateverTheFileUsed) {
    Typesetting how;
    // The file's blanks are replaced, not added to: 一二三 has two spaces and 七八九 two full-width
    // ones, and both show the same indent. 十 has none and gets it too.
    how.indent = 2;
    const std::string text = "  一二三\n\t四五六\n　　七八九\n十\n";
    EXPECT_EQ(setLines(text, 20, how),
              (std::vector<std::string>{"　　一二三", "　　四五六", "　　七八九", "　　十"}));
    // An indent of 0 takes the file's blanks away, unlike -1, which leaves them as they are.
    how.indent = 0;
    EXPECT_EQ(setLines(text, 20, how),
              (std::vector<std::string>{"一二三", "四五六", "七八九", "十"}));
    // The indent takes room on the first line alone; trailing blanks none.
    how.indent = 1;
    // Four characters fit in 8 columns. The indent takes one place, so 一二三 fills the first line,
    // and 四五 follows with no indent and without its trailing blanks.
    EXPECT_EQ(setLines("一二三四五   \n", 8, how), (std::vector<std::string>{"　一二三", "四五"}));
}

TEST(BlankLines, RunsShowAsNoneOrOneOrAsTheFileHasThem) {
    // Runs of blank lines before, between and after the text: two, three and two. In the middle
    // run one line holds a space and another a full-width space, and both count as blank.
    const std::string text = "\n\n一\n\n \n　\n二\n三\n\n\n";
    Typesetting how;
    how.blankLines = 0;
    EXPECT_EQ(setLines(text, 20, how), (std::vector<std::string>{"一", "二", "三"}));
    // One blank line stands for the run between 一 and 二, while the runs at the start and end of
    // the text go altogether.
    how.blankLines = 1;
    EXPECT_EQ(setLines(text, 20, how), (std::vector<std::string>{"一", "", "二", "三"}));
    how.blankLines = -1;
    // With no indent the lines of blanks show as empty strings, so the expected list need not tell
    // the kinds of blank apart.
    how.indent = 0;
    EXPECT_EQ(setLines(text, 20, how),
              (std::vector<std::string>{"", "", "一", "", "", "", "二", "三", "", ""}));
    how.blankLines = 0;
    // A text of nothing but blank lines keeps one line even when they are removed.
    EXPECT_EQ(setLines("\n \n", 20, how), (std::vector<std::string>{""}));
}

// A hard-wrapped novel of `size` bytes or so: indents of every kind, blank
// lines, headings, Latin words.
std::string novel(std::size_t size, unsigned seed) {
    // The standard fixes the sequence mt19937 makes from a seed, and plain remainders are taken
    // from it, so a failing text comes out the same on the next run.
    std::mt19937 random(seed);
    const std::vector<std::string> indents = {"", "  ", "\t", "　　", "    "};
    const std::vector<std::string> ends = {"。", "！", "？", "……", "」", "，"};
    std::string text;
    int chapter = 1;
    while (text.size() < size) {
        if (random() % 30 == 0) {
            text += gb("第" + std::to_string(chapter++) + "章 风起\n\n");
        }
        std::string para;
        const std::size_t chars = 5 + random() % 120;
        for (std::size_t i = 0; i < chars; ++i) {
            // The start of one of Long's 60 characters, 0 to 177 in steps of 3, so that substr
            // never splits one.
            const std::size_t at = 3 * (random() % 60);
            para += random() % 17 == 0 ? "，" : random() % 41 == 0 ? "word " : Long.substr(at, 3);
        }
        // The comma is among the ends, so some paragraphs stop without a mark that closes a
        // sentence.
        para += ends[random() % ends.size()];
        text += wrapped({para}, indents[random() % indents.size()]);
        text += std::string(random() % 3, '\n');
    }
    return text;
}

std::vector<Typesetting> everyChoice() {
    std::vector<Typesetting> all;
    // Each bit switches one choice: mask 5 is Chinese breaking with an indent of 2. Mask 0 is left
    // out because it is the classic layout, which has a test of its own. The bits give blankLines
    // as 1 or -1, so its third value, 0, is added after the loop.
    for (int mask = 1; mask < 16; ++mask) {
        Typesetting how;
        how.chineseBreaking = (mask & 1) != 0;
        how.joinLines = (mask & 2) != 0;
        how.indent = (mask & 4) != 0 ? 2 : -1;
        how.blankLines = (mask & 8) != 0 ? 1 : -1;
        all.push_back(how);
    }
    Typesetting none;
    none.blankLines = 0;
    all.push_back(none);
    return all;
}

TEST(Typesetting, PiecesAndPartsLayOutAsOnePass) {
    const std::string text = novel(3'000'000, 5);
    for (const Typesetting& how : everyChoice()) {
        Document doc = documentOf(text);
        TypesetLines(doc, 60, how);
        const std::vector<std::int32_t> whole = startsOf(doc);
        // Character by character, without taking runs of pairs at once.
        UseTypesetShortcuts(false);
        Document walked = documentOf(text);
        TypesetLines(walked, 60, how);
        UseTypesetShortcuts(true);
        EXPECT_EQ(startsOf(walked), whole);
        // Asserted, because front() of an empty list is undefined.
        ASSERT_FALSE(whole.empty());
        EXPECT_EQ(whole.front(), 0);
        EXPECT_TRUE(std::is_sorted(whole.begin(), whole.end()));
        // In parts of every size, the last the whole text.
        TypesetInParts parts(60, how);
        std::vector<std::int32_t> lines;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        std::mt19937 random(3);
        // Each step brings 1 to 400,000 more bytes, so a part may stop in mid-line or between the
        // two bytes of a character. The pointer stays the same and the count is of all bytes so
        // far; lines is handed to every call and gathers the starts.
        for (std::int32_t arrived = 0; arrived < static_cast<std::int32_t>(text.size());) {
            arrived =
                std::min<std::int32_t>(static_cast<std::int32_t>(text.size()),
                                       arrived + 1 + static_cast<std::int32_t>(random() % 400'000));
            parts.advance(bytes, arrived, false, lines);
        }
        // The loop has already passed the whole length, but with false. This call brings no new
        // bytes and only says that the text is complete.
        parts.advance(bytes, static_cast<std::int32_t>(text.size()), true, lines);
        EXPECT_EQ(lines, whole);
        EXPECT_EQ(parts.layout(), doc.Typeset);
    }
}

TEST(Typesetting, NoLineIsWiderThanThePageOrStartsWithAClosingMark) {
    const std::string text = novel(200'000, 9);
    for (const Typesetting& how : everyChoice()) {
        Document doc = documentOf(text);
        TypesetLines(doc, 40, how);
        for (std::int32_t n = 1; n <= doc.LineCount(); ++n) {
            ShownLine line(doc, doc.LineTable.at(n - 1), LineEnd(doc, n));
            // Widths are counted in half-width columns: an indent cell is two, a character as many
            // as its bytes.
            int cells = 2 * line.indentCells();
            bool first = true;
            ShownChar c;
            while (line.next(c)) {
                if (!c.shown) {
                    continue;
                }
                cells += c.length;
                const std::uint8_t* at = doc.TextBuffer.get() + c.pos;
                // A paragraph may open with any mark; a line the layout
                // makes may not.
                const std::int32_t start = doc.LineTable.at(n - 1);
                // A line opens a paragraph at the text's start or after a line feed, unless
                // joining dropped that line feed. In that case the layout chose the break, and the
                // rule applies to it.
                const bool opens =
                    start == 0 ||
                    (doc.TextBuffer[start - 1] == '\n' &&
                     !(how.joinLines && JoinedBreak(doc.TextBuffer.get(), doc.TextSize, start - 1,
                                                    doc.Typeset.wrapWidth)));
                if (first && !opens && how.chineseBreaking && c.length == 2) {
                    // A line that starts at 0 counts as opening, so n is at least 2 here and n - 2
                    // is a valid index. The lines are built only when the check fails.
                    EXPECT_EQ(typeset::ClassOfPair(at[0], at[1]) & typeset::NoStart, 0)
                        << "line " << n << " " << ::testing::PrintToString(shownLines(doc)[n - 2])
                        << ::testing::PrintToString(shownLines(doc)[n - 1]);
                }
                first = false;
            }
            EXPECT_LE(cells, 40) << "line " << n;
        }
    }
}

TEST(Typesetting, EveryShownCharacterMapsToItsBytesAndBack) {
    const std::string text = novel(20'000, 13);
    for (const Typesetting& how : everyChoice()) {
        Document doc = documentOf(text);
        TypesetLines(doc, 40, how);
        ViewState view;
        view.TopLine = 1;
        // VisibleLines has 16 bits, so the count is capped before the cast, below 32767.
        view.VisibleLines = static_cast<std::int16_t>(std::min(doc.LineCount(), 30000));
        const PageGeometry page{6, 8};
        for (std::int32_t n = 1; n <= std::min(doc.LineCount(), 400); ++n) {
            ShownLine line(doc, doc.LineTable.at(n - 1), LineEnd(doc, n));
            // The x of the first character, past an indent of 16 pixels a cell. Hidden characters
            // are skipped below without moving x, as they take no room on the page.
            int x = LineLeft + 16 * line.indentCells();
            const int y = PageTop + (n - 1) * 22 + 8;
            ShownChar c;
            while (line.next(c)) {
                if (!c.shown) {
                    continue;
                }
                const int w = c.length == 2 ? 16 : 8;
                // The point is the middle of the character, 8 or 4 pixels in, so rounding at its
                // edges cannot decide the answer.
                EXPECT_EQ(CharAtPoint(doc, view, page, x + w / 2, y), c.pos) << "line " << n;
                EXPECT_EQ(LineOfByte(doc, c.pos), n);
                x += w;
            }
        }
    }
}

TEST(Typesetting, EveryChoiceOffIsTheClassicLayout) {
    const std::string text = novel(300'000, 21);
    Document classic = documentOf(text);
    sort_lines(classic, 92);
    Document none = documentOf(text);
    TypesetLines(none, 92, Typesetting{});
    EXPECT_EQ(startsOf(none), startsOf(classic));
    // With nothing chosen, the document must also record itself as plain, not just have the same
    // line starts.
    EXPECT_TRUE(none.Typeset.plain());
}

TEST(Typesetting, AWidthOfNoBytesRaisesAsTheClassicLayoutDoes) {
    Document doc = documentOf(gb("一二三"));
    EXPECT_THROW(TypesetLines(doc, 0, chineseBreaking()), RunTimeError);
    EXPECT_EQ(doc.LineCount(), 0);
    // At 10 bytes a line this text needs twice as many lines as a limited table takes. documentOf
    // lifts the limit, so it is set again here.
    Document limited = documentOf(std::string(20 * LineList::MaxLines, 'a'));
    limited.LineTable.setLimited(true);
    EXPECT_THROW(TypesetLines(limited, 10, chineseBreaking()), RunTimeError);
    // A layout that fails leaves no lines behind, not those made before the error.
    EXPECT_EQ(limited.LineCount(), 0);
}

} // namespace
} // namespace tessavue

namespace tessavue {
namespace {

TEST(JoinWrappedLines, FindMatchesAWordThatADroppedBreakSplits) {
    const std::string para = Long.substr(0, 177) + "。";
    Document doc = documentOf(wrapped({para, para}));
    const std::string query = gb("少白"); // 少 ends the first line, 白 opens the second
    // Before typesetting the line feed between the two characters counts, so there is nothing to
    // find.
    const auto classic = FindNext(doc, TextSearch{query}, 0, true);
    EXPECT_FALSE(classic);
    TypesetLines(doc, 60, joining());
    const auto found = FindNext(doc, TextSearch{query}, 0, true);
    ASSERT_TRUE(found);
    // The file's first line is bytes 0 to 39 and its line feed byte 40. 少 is at 38 and 白 at 41 to
    // 42, so the match ends at 43 and its range takes in the line feed.
    EXPECT_EQ(found->range.begin, 38);
    EXPECT_EQ(found->range.end, 43); // the line feed between
    const auto second = FindNext(doc, TextSearch{query}, found->range.end, true);
    ASSERT_TRUE(second);
    EXPECT_GT(second->range.begin, found->range.begin);
    // Searching back from the second match must give the first again, so a split match is found in
    // both directions.
    const auto back = FindNext(doc, TextSearch{query}, second->range.begin, false);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->range.begin, found->range.begin);
    // A whole match still comes first when it is nearer.
    EXPECT_EQ(FindNext(doc, TextSearch{gb("春眠")}, 0, true)->range.begin, 0);
}

} // namespace
} // namespace tessavue
