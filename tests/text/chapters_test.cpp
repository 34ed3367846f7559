// SPDX-License-Identifier: GPL-3.0-or-later
// Chapter headings: each rule's forms and the prose that must not match,
// the check of each rule's headings, and the reader's own pattern.
#include "base/run_time_error.h"
#include "support/gb2312.h"
#include "text/chapters.h"
#include "text/encoding/chapter_pattern.h"
#include "text/encoding/utf8.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace tessavue;

using tessavue::testing::gb;

// A paragraph of prose, `chars` characters long, that no rule takes.
std::string prose(int chars) {
    std::string text;
    const std::string sentence = gb("他走过长长的山路，看见远处的灯火。");
    // GB2312 takes two bytes for each of these characters, hence the halving. Whole sentences of
    // 17 characters are added, so the length rounds up: 80 gives 85 and 600 gives 612.
    while (static_cast<int>(text.size()) / 2 < chars) {
        text += sentence;
    }
    return "\xA1\xA1\xA1\xA1" + text + "\n";
}

// A text of the given heading lines (UTF-8), each followed by a blank line
// and a chapter of `chars` characters.
std::string novel(const std::vector<std::string>& headings, int chars = 600) {
    // The opening prose keeps the first heading away from offset 0, which the ChapterAt test needs
    // for its "before any chapter" case.
    std::string text = prose(80) + "\n";
    for (const std::string& heading : headings) {
        text += gb(heading) + "\n\n" + prose(chars) + "\n";
    }
    return text;
}

// titleBegin and titleEnd are byte offsets into the GB2312 text, the end exclusive. The title is
// turned into UTF-8 so that it can be compared with the literals here.
std::string titleOf(const std::string& text, const Chapter& chapter) {
    return encoding::utf8OfGb2312(std::string_view(text).substr(
        static_cast<std::size_t>(chapter.titleBegin),
        static_cast<std::size_t>(chapter.titleEnd - chapter.titleBegin)));
}

// In the table a heading without a number of its own expects -1, while the 0 beside nullopt is a
// filler that is not compared. Near misses stand beside the forms they resemble, such as 第二部 and
// 第二部分.
TEST(HeadingRules, EachFormMatchesAndProseDoesNot) {
    const struct {
        const char* line;
        std::optional<HeadingKind> kind;
        std::int64_t number;
    } cases[] = {
        {"第一章 风起", HeadingKind::Zhang, 1},
        {"第十二章：归来", HeadingKind::Zhang, 12},
        {"第123章", HeadingKind::Zhang, 123},
        {"第１２章　标题", HeadingKind::Zhang, 12},
        {"    第二回 宝玉", HeadingKind::Hui, 2},
        {"　　第一百零八回", HeadingKind::Hui, 108},
        {"第两千零八章", HeadingKind::Zhang, 2008},
        {"第贰拾叁章", HeadingKind::Zhang, 23},
        {"第三万五千章", HeadingKind::Zhang, 35000},
        {"第一二○章", HeadingKind::Zhang, 120},
        {"第一章风起云涌", HeadingKind::Zhang, 1},
        {"第三节", HeadingKind::Jie, 3},
        {"第一卷 风云", HeadingKind::Juan, 1},
        {"第二部", HeadingKind::Bu, 2},
        {"第五集", HeadingKind::Ji, 5},
        {"第七篇", HeadingKind::Pian, 7},
        {"第九话 再会", HeadingKind::Hua, 9},
        // Prose.
        {"第三节课开始了", std::nullopt, 0},
        {"第二部分", std::nullopt, 0},
        {"第六回合", std::nullopt, 0},
        {"第一封信", std::nullopt, 0},
        {"第二天早上", std::nullopt, 0},
        {"他说第一章很好", std::nullopt, 0},
        {"第一章，他想了很久很久，终于明白了这一切的道理，原来世上的事情都是这样的啊，谁也逃不开。",
         std::nullopt, 0},
        {"     第一章 五个空格", std::nullopt, 0},
        // The standing headings.
        {"序", HeadingKind::Standing, -1},
        {"序章 开端", HeadingKind::Standing, -1},
        {"楔子", HeadingKind::Standing, -1},
        {"尾声：归来", HeadingKind::Standing, -1},
        {"番外三 旧事", HeadingKind::Standing, 3},
        {"番外", HeadingKind::Standing, -1},
        {"序幕拉开了", std::nullopt, 0},
        {"后记得", std::nullopt, 0},
        // English.
        {"Chapter 1", HeadingKind::Chapter, 1},
        {"CHAPTER TWELVE", HeadingKind::Chapter, 12},
        {"Chapter twenty: The End", HeadingKind::Chapter, 20},
        {"Part two", HeadingKind::Part, 2},
        {"Chapters", std::nullopt, 0},
        {"Chapter twentyone", std::nullopt, 0},
        // Numbered lines.
        {"一、总论", HeadingKind::ChineseNumbered, 1},
        {"12、标题", HeadingKind::DigitNumbered, 12},
        {"3. Title", HeadingKind::DottedNumbered, 3},
        {"3.5 公斤", std::nullopt, 0},
        // The classics, the number last.
        {"学而第一", HeadingKind::TitleNumber, 1},
        {"梁惠王章句上第一", HeadingKind::TitleNumber, 1},
        {"尧曰第二十", HeadingKind::TitleNumber, 20},
        {"卷一", HeadingKind::JuanNumber, 1},
        {"卷之三 告子", HeadingKind::JuanNumber, 3},
        {"卷第十二", HeadingKind::JuanNumber, 12},
        {"卷1", HeadingKind::JuanNumber, 1},
        {"卷一个烟卷", std::nullopt, 0},
        {"我们是第一。", std::nullopt, 0},
        {"第一", std::nullopt, 0},
        {"一个很长很长的标题然后第一", std::nullopt, 0},
        {"", std::nullopt, 0},
        {"\xE3\x80\x80\xE3\x80\x80", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        // The carriage return imitates a line from a CRLF file; the check of titleEnd below
        // expects the title to stop just before it.
        const std::string line = gb(c.line) + "\r";
        const auto match = MatchHeading(line);
        // Fatal on a mismatch, because the checks below read both optionals.
        ASSERT_EQ(match.has_value(), c.kind.has_value()) << c.line;
        if (match) {
            EXPECT_EQ(match->kind, *c.kind) << c.line;
            EXPECT_EQ(match->number, c.number) << c.line;
            EXPECT_EQ(static_cast<std::size_t>(match->titleEnd), line.size() - 1) << c.line;
        }
    }
}

// Expects volumes at level 1 and chapters at level 2, with the standing headings at level 2 as
// well, even 序章, which comes before the first volume. The two decoy sentences must not appear
// among the titles.
TEST(Chapters, VolumesAndChaptersOfANovelAmongDecoys) {
    std::string text = novel({"序章 缘起", "第一卷 少年", "第一章 山村", "第二章 远行",
                              "第三章 城中", "第二卷 江湖", "第一章 初见", "第二章 别离", "尾声"});
    // Prose that looks like headings inside the chapters.
    text += gb("第六回合他赢了。\n第二部分说完了。\n");
    const ChapterList list = DetectChapters(text);
    // used() is dereferenced next, so an empty list has to stop the test here.
    ASSERT_FALSE(list.empty());
    const ChapterCandidate& used = *list.used();
    EXPECT_EQ(used.rule, "第N章");
    std::vector<std::string> titles;
    std::vector<int> levels;
    for (const Chapter& chapter : used.chapters) {
        titles.push_back(titleOf(text, chapter));
        levels.push_back(chapter.level);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"序章 缘起", "第一卷 少年", "第一章 山村",
                                                "第二章 远行", "第三章 城中", "第二卷 江湖",
                                                "第一章 初见", "第二章 别离", "尾声"}));
    EXPECT_EQ(levels, (std::vector<int>{2, 1, 2, 2, 2, 1, 2, 2, 2}));
    // Chapter numbers start again at 1 under 第二卷, and that must count neither as a repeat nor as a
    // skip.
    EXPECT_EQ(used.oddities, 0);
    for (const Chapter& chapter : used.chapters) {
        EXPECT_EQ(text.compare(static_cast<std::size_t>(chapter.offset),
                               static_cast<std::size_t>(chapter.titleBegin - chapter.offset), ""),
                  0);
        // A chapter starts at the beginning of the text or right after a line feed, never inside a
        // line.
        EXPECT_TRUE(chapter.offset == 0 ||
                    text[static_cast<std::size_t>(chapter.offset) - 1] == '\n');
    }
}

// The Analects: volumes 卷一, 卷二 and their books named by title, number last.
TEST(Chapters, TheClassicsVolumesAndTitledBooks) {
    // Here the numbers run on across the volumes, 里仁第四 following 八佾第三 over 卷二, whereas the novel
    // above starts again in each; neither is to be flagged.
    const std::string text =
        novel({"卷一", "学而第一", "为政第二", "八佾第三", "卷二", "里仁第四", "公冶长第五"});
    const ChapterList list = DetectChapters(text);
    ASSERT_FALSE(list.empty());
    const ChapterCandidate& used = *list.used();
    EXPECT_EQ(used.rule, "……第N");
    std::vector<std::string> titles;
    std::vector<int> levels;
    for (const Chapter& chapter : used.chapters) {
        titles.push_back(titleOf(text, chapter));
        levels.push_back(chapter.level);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"卷一", "学而第一", "为政第二", "八佾第三", "卷二",
                                                "里仁第四", "公冶长第五"}));
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 2, 2, 1, 2, 2}));
    EXPECT_EQ(used.oddities, 0);
}

// Each flaw is planted once: 4 after 2 is the skip, the second 4 the repeat, chapter 6 is the
// short one and chapter 7 the long one. Chapters 5 and 8 show that the chapter after a flaw is not
// flagged along with it.
TEST(Chapters, AGapARepeatALongAndAShortChapterAreFlagged) {
    std::string text = novel({"第1章", "第2章", "第4章", "第4章", "第5章"});
    // Chapter 6 holds a single character. Chapter 7 is asked for 100001 characters and gets
    // 100011, as prose() adds whole sentences.
    text += gb("第6章") + "\n" + gb("短") + "\n" + gb("第7章") + "\n" + prose(100001) +
            gb("第8章") + "\n" + prose(600);
    const ChapterList list = DetectChapters(text);
    ASSERT_FALSE(list.empty());
    const std::vector<Chapter>& chapters = list.used()->chapters;
    // The count must be right before chapters[2] is read below.
    ASSERT_EQ(chapters.size(), 8U);
    std::vector<std::string> words;
    for (const Chapter& chapter : chapters) {
        words.push_back(OddityWords(chapter.oddities));
    }
    EXPECT_EQ(words,
              (std::vector<std::string>{"-", "-", "skip", "repeat", "-", "short", "long", "-"}));
    // For a skip, `previous` keeps the number before the gap, so the pair 2 and 4 tells that 3 is
    // missing.
    EXPECT_EQ(chapters[2].previous, 2);
    EXPECT_EQ(chapters[2].number, 4);
    // One each for the skip, the repeat, the short and the long chapter.
    EXPECT_EQ(list.used()->oddities, 4);
}

// The same kind of numbered line wins in the essays, where nothing else matches, and loses in the
// novel, where chapter headings are present too.
TEST(Chapters, NumberedLinesWinOnlyWhereTheyAreTheBestRule) {
    const std::string essays = novel({"一、春", "二、夏", "三、秋", "四、冬"});
    ASSERT_FALSE(DetectChapters(essays).empty());
    EXPECT_EQ(DetectChapters(essays).used()->rule, "一、");

    // A novel whose chapters hold numbered lists keeps its chapters.
    std::string text;
    // Each of the three chapters holds a list of three items, so the list rule matches nine lines
    // against three headings: the number of matches alone must not decide.
    for (const char* chapter : {"第一章 甲", "第二章 乙", "第三章 丙"}) {
        text += gb(chapter) + "\n\n" + prose(500) + gb("1、一条") + "\n" + gb("2、两条") + "\n" +
                gb("3、三条") + "\n" + prose(500);
    }
    const ChapterList list = DetectChapters(text);
    ASSERT_GE(list.candidates.size(), 2U);
    EXPECT_EQ(list.used()->rule, "第N章");
    // The losing rule is not dropped but kept as the next candidate.
    EXPECT_EQ(list.candidates[1].rule, "1、");
}

// Covers empty text, long prose without a heading and a single real heading, which is still too
// few.
TEST(Chapters, FewerThanTwoHeadingsAreNoChapters) {
    EXPECT_TRUE(DetectChapters("").empty());
    EXPECT_TRUE(DetectChapters(prose(5000)).empty());
    EXPECT_TRUE(DetectChapters(novel({"第一章 唯一"})).empty());
}

// ChapterAt gives the index of the last chapter that starts at or before the offset, and -1 ahead
// of the first.
TEST(Chapters, TheChapterAtAnOffset) {
    const std::string text = novel({"第一章", "第二章", "第三章"});
    const ChapterList list = DetectChapters(text);
    const std::vector<Chapter>& chapters = list.used()->chapters;
    EXPECT_EQ(ChapterAt(chapters, 0), -1);
    EXPECT_EQ(ChapterAt(chapters, chapters[0].offset), 0);
    // The byte just before a heading still belongs to the chapter above it.
    EXPECT_EQ(ChapterAt(chapters, chapters[1].offset - 1), 0);
    EXPECT_EQ(ChapterAt(chapters, chapters[2].offset + 5), 2);
    // The offset one past the last byte is accepted and falls in the last chapter.
    EXPECT_EQ(ChapterAt(chapters, static_cast<std::int64_t>(text.size())), 2);
}

TEST(ChapterPattern, TheReadersRuleComesFirstAndABadOneIsRefusedWithItsPosition) {
    // The reader's pattern matches two of these lines and the automatic 第N章 rule three, so the
    // pattern comes first although it finds fewer headings.
    const std::string text = novel({"卷上 春", "第一章 甲", "卷下 秋", "第二章 乙", "第三章 丙"});
    auto compiled = encoding::ChapterPattern::compile("^卷[上下]");
    ASSERT_TRUE(std::holds_alternative<encoding::ChapterPattern>(compiled));
    const auto& pattern = std::get<encoding::ChapterPattern>(compiled);
    // The document holds GB2312 bytes while the pattern is written in UTF-8, so a match also shows
    // that the two are brought to a common form.
    Document doc;
    doc.TextSize = static_cast<std::int32_t>(text.size());
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(text.size());
    std::copy(text.begin(), text.end(), doc.TextBuffer.get());
    const ChapterList list = encoding::DetectChaptersWith(doc, &pattern);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.used()->rule, "Custom Pattern");
    ASSERT_EQ(list.used()->chapters.size(), 2U);
    EXPECT_EQ(titleOf(text, list.used()->chapters[1]), "卷下 秋");
    // The automatic rules are still offered.
    EXPECT_EQ(list.candidates[1].rule, "第N章");

    // The group is never closed, so compile() must return the error alternative of its variant.
    const auto refused = encoding::ChapterPattern::compile("第(一");
    ASSERT_TRUE(std::holds_alternative<encoding::PatternError>(refused));
    const auto& error = std::get<encoding::PatternError>(refused);
    EXPECT_NE(error.message.find("missing closing parenthesis"), std::string::npos)
        << error.message;
    // The offset counts UTF-8 bytes, not characters: 3 + 1 + 3 = 7, the end of the pattern, where
    // the parenthesis was still missing.
    EXPECT_EQ(error.offset, std::string("第(一").size());
}

// Patterns that try every way of splitting a line are refused on the first
// line that passes the limits, at once, rather than run for minutes; a
// plain pattern on the same lines is answered.
TEST(ChapterPattern, APatternThatTakesTooLongIsRefused) {
    std::string text;
    for (int i = 0; i < 1000; ++i) {
        // The final b makes a match up to the line's end impossible, which a backtracking matcher
        // learns only after trying every split. For 39 letters (a+)+ has 2^38 of them, and (a|aa)*
        // has 102,334,155.
        text += std::string(39, 'a') + "b\n";
    }
    Document doc;
    doc.TextSize = static_cast<std::int32_t>(text.size());
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(text.size());
    std::copy(text.begin(), text.end(), doc.TextBuffer.get());
    for (const char* costly : {"(a+)+$", "^(a|aa)*$"}) {
        auto compiled = encoding::ChapterPattern::compile(costly);
        // Both patterns are well formed and must compile; their cost shows only once they meet a
        // line.
        ASSERT_TRUE(std::holds_alternative<encoding::ChapterPattern>(compiled)) << costly;
        const auto& pattern = std::get<encoding::ChapterPattern>(compiled);
        try {
            encoding::DetectChaptersWith(doc, &pattern);
            // Reached only when detection returns normally, so a quiet answer fails the test just
            // as a wrong message does.
            ADD_FAILURE() << costly << " was answered";
        } catch (const RunTimeError& error) {
            EXPECT_STREQ(error.what(), encoding::PatternTooCostly) << costly;
        }
    }
    // This pattern cannot match either, since every line ends in b, but it fails cheaply: the
    // result is an empty list, not an exception.
    auto plain = encoding::ChapterPattern::compile("a+$");
    EXPECT_TRUE(
        encoding::DetectChaptersWith(doc, &std::get<encoding::ChapterPattern>(plain)).empty());
}

// The reader's own rule with volumes of its own: each line a volume or a
// chapter, the volume first.
TEST(ChapterPattern, TheReadersRuleTakesVolumesOfItsOwn) {
    // Chapter numbers run from 一 to 四 across both volumes.
    const std::string text = novel({"上篇", "一 春", "二 夏", "下篇", "三 秋", "四 冬"});
    Document doc;
    doc.TextSize = static_cast<std::int32_t>(text.size());
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(text.size());
    std::copy(text.begin(), text.end(), doc.TextBuffer.get());
    auto chapters = encoding::ChapterPattern::compile("^[一二三四] ");
    // Anchored at both ends, so a line is a volume only when it consists of nothing else.
    auto volumes = encoding::ChapterPattern::compile("^[上下]篇$");
    const ChapterList list =
        encoding::DetectChaptersWith(doc, &std::get<encoding::ChapterPattern>(chapters),
                                     &std::get<encoding::ChapterPattern>(volumes));
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.used()->rule, "Custom Pattern");
    std::vector<int> levels;
    for (const Chapter& chapter : list.used()->chapters) {
        levels.push_back(chapter.level);
    }
    // A line taken by the volume pattern gets level 1 and one taken by the chapter pattern level
    // 2, in the order of the text.
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 2, 1, 2, 2}));
}

} // namespace
