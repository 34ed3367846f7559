// SPDX-License-Identifier: GPL-3.0-or-later
// The sentences a text is read aloud in: every ending mark, closing quotes
// with the sentence, a line break that ends a paragraph and one the
// typesetting joins, a long sentence cut at a pause or at its length.
#include "support/gb2312.h"
#include "text/sentences.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tessavue {
namespace {

// Cuts documents made from GB2312 bytes into sentences with NextSentence and compares them with
// the expected lists. Each call starts where the sentence before it ended, and an empty range ends
// the walk. The document's typesetting options decide whether a line break ends a sentence, so one
// test sets them by hand.
Document documentOf(const std::string& bytes) {
    Document doc;
    doc.TextSize = static_cast<std::int32_t>(bytes.size());
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), doc.TextBuffer.get());
    return doc;
}

std::vector<std::string> sentencesOf(const Document& doc) {
    std::vector<std::string> all;
    for (ByteRange s = NextSentence(doc, 0); !s.empty(); s = NextSentence(doc, s.end)) {
        all.push_back(std::string(doc.textShown().substr(
            static_cast<std::size_t>(s.begin), static_cast<std::size_t>(s.end - s.begin))));
    }
    return all;
}

std::vector<std::string> gbAll(const std::vector<std::string>& utf8) {
    std::vector<std::string> all;
    for (const std::string& s : utf8) {
        all.push_back(testing::gb(s));
    }
    return all;
}

// Blanks and line breaks before a sentence are left out, but the \r of a \r\n stays with it. The
// dot in 3.14 ends nothing, as a digit follows it.
TEST(Sentences, EndAtTheirMarksWithTheClosingMarksAfterThem) {
    const struct {
        const char* text;
        std::vector<std::string> sentences;
    } cases[] = {
        {"你好。我很好！真的吗？好……走吧", {"你好。", "我很好！", "真的吗？", "好……", "走吧"}},
        {"他说：“走吧。”然后走了。", {"他说：“走吧。”", "然后走了。"}},
        {"　　第一行\r\n\n  第二行。\n\n", {"第一行\r", "第二行。"}},
        {"Hello world. It is 3.14 now! ok?", {"Hello world.", "It is 3.14 now!", "ok?"}},
        {"什么？！（笑）", {"什么？！", "（笑）"}},
        {" \n　\n", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sentencesOf(documentOf(testing::gb(c.text))), gbAll(c.sentences)) << c.text;
    }
}

TEST(Sentences, ALineBreakTheTypesettingJoinsGoesOnWithTheSentence) {
    Document doc = documentOf(testing::gb("一二三四五六七八九十\n十九八七六五四三二一。\n"));
    EXPECT_EQ(sentencesOf(doc).size(), 2U);
    doc.Typeset.options.joinLines = true;
    // Ten characters of two columns each fill a line of 20, so the first break counts as a wrapped
    // line and is joined. It stays inside the sentence's range as a byte.
    doc.Typeset.wrapWidth = 20;
    EXPECT_EQ(sentencesOf(doc), gbAll({"一二三四五六七八九十\n十九八七六五四三二一。"}));
}

TEST(Sentences, ALongSentenceIsCutAfterItsLastPauseOrAtItsLength) {
    std::string plain;
    for (int i = 0; i < 2000; ++i) {
        plain += testing::gb("字");
    }
    const std::vector<std::string> cut = sentencesOf(documentOf(plain));
    // With no pause to cut at, 2000 characters in ten equal pieces make 200 characters, or 400
    // bytes, each.
    ASSERT_EQ(cut.size(), 10U);
    for (const std::string& s : cut) {
        EXPECT_EQ(s.size(), 2U * LongestSentence);
    }
    std::string paused;
    // Each clause is ten characters with its comma. Twenty fill the 200 exactly, and the other ten
    // make the second sentence of 100.
    for (int i = 0; i < 30; ++i) {
        paused += testing::gb("一二三四五六七八九，");
    }
    const std::vector<std::string> atPause = sentencesOf(documentOf(paused));
    ASSERT_EQ(atPause.size(), 2U);
    EXPECT_EQ(atPause[0].size(), 2U * 200) << "twenty clauses, the last pause within 200";
    EXPECT_EQ(atPause[1].size(), 2U * 100);
}

TEST(Sentences, AreSpokenWithoutTheirLineBreaksAndBlanks) {
    // The first three bytes are an ideographic space. The blank between 三 and ABC stays, while
    // those at the ends, the tab before 。 and the line break go.
    EXPECT_EQ(SpokenForm("\xE3\x80\x80  一二\r\n三 ABC\t。 "), "一二三 ABC。");
    EXPECT_EQ(SpokenForm(" \n"), "");
}

} // namespace
} // namespace tessavue
