// SPDX-License-Identifier: GPL-3.0-or-later
// A text shown in another script: OpenCC's phrases with their one-to-many
// characters in both directions, every character at its offset, how a
// text's own script is told, and a query in either script.
#include "base/gb2312_bytes.h"
#include "support/converted_text.h"
#include "text/encoding/own_pairs.h"
#include "text/encoding/script.h"
#include "text/encoding/script_form.h"
#include "text/encoding/text_encoding.h"
#include "text/find.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>

namespace tessavue::encoding {
namespace {

// Turns UTF-8 literals into held texts, converts them with MakeScriptForm or MakeScriptWindow, and
// compares the result, turned back into UTF-8, with the expected text. A conversion swaps
// characters in place, so the held and the shown text have the same size and can be compared
// offset by offset. The last tests cover what surrounds a conversion: telling the script a text is
// written in, picking the OpenCC configuration, bringing a search query to the shown script, and
// the scripts' names.
Document fromUtf8(const std::string& utf8) {
    return testing::convertedFromUtf8(utf8);
}

// The form's document goes along with its bytes, because a pair may stand for one of that
// document's own characters, which the bytes alone do not tell.
std::string shownUtf8(const ScriptForm& form) {
    return Utf8OfText(form.shown, form.shown.textShown());
}

struct PhraseCase {
    Script script;
    const char* written;
    const char* shown;
};

class ScriptPhrases : public ::testing::TestWithParam<PhraseCase> {};

TEST_P(ScriptPhrases, EachCharacterAsItsPhraseConvertsIt) {
    const Document doc = fromUtf8(GetParam().written);
    // A copy, not the view textShown gives: a view would change along with the buffer, and the
    // last comparison would then pass whatever happened.
    const std::string before(doc.textShown());
    const ScriptForm form = MakeScriptForm(doc, GetParam().script, 2);
    EXPECT_EQ(shownUtf8(form), GetParam().shown);
    EXPECT_EQ(doc.textShown(), before) << "the text held never changes";
}

// The phrases give one character different results: 发 becomes 髮 in 头发 but 發 in 发现, and 干 becomes 乾
// in 干净 but stays in 干戈. Going back, 乾 becomes 干 in 乾淨 but stays in 乾坤. A table of single
// characters could not pass these.
INSTANTIATE_TEST_SUITE_P(
    BothWays, ScriptPhrases,
    ::testing::Values(
        PhraseCase{Script::Traditional,
                   "头发，发现。万里，里面。后来，皇后。干净，干戈，乾坤。于是。\n",
                   "頭髮，發現。萬里，裏面。後來，皇后。乾淨，干戈，乾坤。於是。\n"},
        PhraseCase{Script::Simplified,
                   "頭髮，發現。萬里，裏面。後來，皇后。乾淨，干戈，乾坤。於是，于謙。\n",
                   "头发，发现。万里，里面。后来，皇后。干净，干戈，乾坤。于是，于谦。\n"},
        PhraseCase{Script::Taiwan, "头发在里面，着急为什么。", "頭髮在裡面，著急為什麼。"},
        PhraseCase{Script::HongKong, "头发在里面，着急为什么说。", "頭髮在裏面，着急為什麼説。"},
        // Already in the script asked for: shown as it is.
        PhraseCase{Script::Simplified, "头发 ABC\r\n", "头发 ABC\r\n"},
        PhraseCase{Script::Traditional, "頭髮萬里", "頭髮萬里"}));

TEST(ScriptForm, EveryCharacterKeepsItsOffsetAndPiecesMakeWhatOnePassMakes) {
    std::string utf8;
    for (int i = 0; i < 400; ++i) {
        utf8 +=
            "第" + std::to_string(i) + "章 头发万里\r\n　　后来，他在里面干净地说：“于是。”abc\n";
    }
    const Document doc = fromUtf8(utf8);
    const ScriptForm whole = MakeScriptForm(doc, Script::Traditional, 1);
    const ScriptForm pieces = MakeScriptForm(doc, Script::Traditional, 4, 1000);
    // Must stop the test when it fails, since the loop below uses offsets of the held text to
    // index the shown one.
    ASSERT_EQ(whole.shown.TextSize, doc.TextSize);
    EXPECT_EQ(shownUtf8(pieces), shownUtf8(whole));
    // Without this, a form that converted nothing would pass the comparisons of sizes and offsets.
    EXPECT_GT(whole.changed, 0);
    const std::string_view held = doc.textShown();
    const std::string_view shown = whole.shown.textShown();
    for (std::size_t at = 0; at < held.size(); ++at) {
        const auto h = static_cast<std::uint8_t>(held[at]);
        ASSERT_EQ(gb2312::leadsPair(h), gb2312::leadsPair(static_cast<std::uint8_t>(shown[at])))
            << at;
        if (!gb2312::leadsPair(h)) {
            ASSERT_EQ(held[at], shown[at]) << at;
        } else {
            // Steps over the pair's second byte, which could itself look like a first byte: from a
            // pair at 2 the loop goes on at 4. The pairs' own values are not compared, as
            // conversion may change them.
            ++at;
        }
    }
}

TEST(ScriptForm, AWindowConvertsTheWholeLinesAroundItAsTheWholeFormDoes) {
    std::string utf8;
    for (int i = 0; i < 100; ++i) {
        utf8 += "头发" + std::to_string(i) + "万里后来\n";
    }
    const Document doc = fromUtf8(utf8);
    const ScriptForm whole = MakeScriptForm(doc, Script::Traditional, 1);
    EXPECT_EQ(whole.converted, (ByteRange{0, doc.TextSize}));
    const ScriptForm window =
        MakeScriptWindow(doc, Script::Traditional, WrittenScript::Simplified, 500, 520);
    const std::string_view text = doc.textShown();
    // Both range checks must hold before the lines below index the text: a begin of 0 would make
    // begin - 1 negative, and the cast would turn it into a huge index.
    ASSERT_GT(window.converted.begin, 0);
    ASSERT_LT(window.converted.end, doc.TextSize);
    EXPECT_EQ(text[static_cast<std::size_t>(window.converted.begin - 1)], '\n');
    EXPECT_EQ(text[static_cast<std::size_t>(window.converted.end - 1)], '\n');
    EXPECT_LE(window.converted.begin, 500);
    EXPECT_GE(window.converted.end, 520);
    // Cuts the window's range out of either form. The same offsets serve both, because characters
    // keep their places.
    const auto utf8Of = [&](const ScriptForm& form) {
        return Utf8OfText(form.shown, form.shown.textShown().substr(
                                          static_cast<std::size_t>(window.converted.begin),
                                          static_cast<std::size_t>(window.converted.end -
                                                                   window.converted.begin)));
    };
    EXPECT_EQ(utf8Of(window), utf8Of(whole));
    // Rules out that the two forms agree only because neither was converted.
    EXPECT_NE(utf8Of(window).find("頭髮"), std::string::npos);

    // A conversion told to stop gives up.
    const std::atomic<bool> stop{true};
    // The flag is already set when the call starts, so the outcome does not hang on timing.
    const ScriptForm stopped =
        MakeScriptForm(doc, Script::Traditional, WrittenScript::Simplified, 1, &stop);
    EXPECT_EQ(stopped.changed, 0);
}

TEST(ScriptForm, AHeldTextsOwnCharactersKeepTheirPairsAndAPairOfNoneIsTheMissingMark) {
    // A traditional text from UTF-8 holds 髮 as its own; one read as GB2312
    // may hold a pair that stands for nothing, which in the form would
    // stand for one of its own characters.
    const Document converted = fromUtf8("頭髮乾淨");
    const ScriptForm simplified = MakeScriptForm(converted, Script::Simplified, 1);
    EXPECT_EQ(shownUtf8(simplified), "头发干净");

    // The pair goes in by hand, first byte first, and asRead gets no list of own characters. The
    // pair therefore stands for nothing here, although a converted text may use the same value for
    // a character of its own.
    const std::uint16_t firstOwn = OwnPairs().front();
    std::string raw = "\xCD\xB7"; // 头
    raw += static_cast<char>(firstOwn >> 8);
    raw += static_cast<char>(firstOwn & 0xFF);
    raw += "\xB7\xA2"; // 发
    Document asRead;
    asRead.TextSize = static_cast<std::int32_t>(raw.size());
    asRead.TextBuffer = std::make_unique<std::uint8_t[]>(raw.size());
    std::copy(raw.begin(), raw.end(), asRead.TextBuffer.get());
    const ScriptForm traditional = MakeScriptForm(asRead, Script::Traditional, 1);
    // The pair between them becomes 〓, while 头 and 发 on either side are still converted. Outside a
    // phrase 发 becomes 發, not 髮.
    EXPECT_EQ(shownUtf8(traditional), "頭〓發");
}

// The cases differ in a few telling characters: 裏 and 爲 for Traditional, 裡 and 著 for Taiwan, 説 and
// 悦 for Hong Kong. A text with no Chinese characters counts as Simplified.
TEST(ScriptForm, TellsTheTextsOwnScript) {
    const struct {
        const char* text;
        WrittenScript written;
    } cases[] = {
        {"他说这里为什么着急，卫生悦耳，说话里面。", WrittenScript::Simplified},
        {"他說這裏爲什麼着急，衞生悅耳，說話裏面。", WrittenScript::Traditional},
        {"他說這裡為什麼著急，衞生悅耳，說話裡面。", WrittenScript::Taiwan},
        {"他説這裏為什麼着急，衞生悦耳，説話裏面。", WrittenScript::HongKong},
        {"ABC 123", WrittenScript::Simplified},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TellWrittenScript(fromUtf8(c.text)), c.written) << c.text;
    }
    // The script asked for comes first and the one the text is written in second, so Taiwan to
    // Simplified is tw2s. A null result means there is nothing to convert: the scripts are the
    // same, or the text is to be shown as written.
    EXPECT_STREQ(ScriptConfig(Script::Simplified, WrittenScript::Taiwan), "tw2s.json");
    EXPECT_STREQ(ScriptConfig(Script::Traditional, WrittenScript::Simplified), "s2t.json");
    EXPECT_EQ(ScriptConfig(Script::Traditional, WrittenScript::Traditional), nullptr);
    EXPECT_EQ(ScriptConfig(Script::AsWritten, WrittenScript::Simplified), nullptr);
}

TEST(ScriptForm, AQueryInEitherScriptFindsWhatThePageShows) {
    const Document doc = fromUtf8("他的头发很长。头发");
    const ScriptForm form = MakeScriptForm(doc, Script::Traditional, 1);
    for (const char* query : {"头发", "頭髮"}) {
        // The query is first brought to the form's script, then to the bytes of the form's
        // document, so both spellings end as the same needle.
        const std::optional<std::string> needle = QueryBytes(form.shown, QueryAsShown(form, query));
        ASSERT_TRUE(needle) << query;
        // 他的 before the match takes two pairs, hence offset 4.
        EXPECT_EQ(form.shown.textShown().find(*needle), 4U) << query;
    }
}

TEST(ScriptNames, ReadWhateverTheirCase) {
    for (const Script s : {Script::AsWritten, Script::Simplified, Script::Traditional,
                           Script::Taiwan, Script::HongKong}) {
        EXPECT_EQ(ScriptNamed(ScriptName(s)), s);
    }
    EXPECT_EQ(ScriptNamed("hongkong"), Script::HongKong);
    EXPECT_EQ(ScriptNamed("Klingon"), std::nullopt);
}

} // namespace
} // namespace tessavue::encoding
