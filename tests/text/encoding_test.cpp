// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/gb2312_bytes.h"
#include "support/gb2312.h"
#include "text/encoding/detect.h"
#include "text/encoding/gb2312_table.h"
#include "text/encoding/iconv_decoder.h"
#include "text/encoding/own_pairs.h"
#include "text/encoding/text_encoding.h"
#include "text/encoding/to_gb2312.h"
#include "text/encoding/utf8.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessavue::encoding {
namespace {

// Checks that text in several encodings is recognised, turned into GB2312 bytes and turned back
// into UTF-8. Most inputs are UTF-8 literals that encoded and gb pass through iconv, bytesOf views
// as bytes, and the tests compare with literal bytes, where Missing marks a character that has no
// GB2312 form. The quicker ways, such as the purity scan by blocks, the copying of GB18030 runs
// and conversion in blocks or pieces, are held against a slower or whole-text run. A span from
// bytesOf owns nothing, so its string must outlive it.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// `utf8` in another encoding, by the C library's own encoder.
std::string encoded(const std::string& utf8, const char* to) {
    // iconv_open takes the target first and the source second. A target such as UTF-16LE fixes the
    // byte order and writes no mark, so the cases that need a mark put it in front by hand.
    const iconv_t cd = ::iconv_open(to, "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << to;
    // The worst growth is one byte into four, ASCII into UTF-32, and 8 bytes are spare, so iconv
    // does not stop for want of room. "A" into UTF-32LE gets 12 bytes and uses 4; outLeft ends at
    // 8 and the resize below leaves 4.
    std::string out(utf8.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    // iconv moves this pointer and lowers outLeft as it writes, so the length made is what the
    // room has lost, read from outLeft and not from the string.
    char* o = out.data();
    std::size_t outLeft = out.size();
    EXPECT_NE(::iconv(cd, &in, &inLeft, &o, &outLeft), static_cast<std::size_t>(-1)) << to;
    ::iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// Characters that GB2312 holds have the same two bytes in GB18030, so a text made of them alone
// can serve as either encoding in the tests below.
std::string gb(const std::string& utf8) {
    return encoded(utf8, "GB18030");
}

// A1FE is the pair of 〓, the sign a conversion to pure GB2312 puts where it finds no form for a
// character.
const std::string Missing = "\xA1\xFE";

// A pair within GB2312's range is not enough here: A2A1, a cell that GB2312 leaves empty, is not
// pure.
bool pureGb2312(const std::string& text) {
    return Gb2312Table::instance().isPure(text);
}

// GBK has no value of its own: its name gives GB18030, which contains it, while gb2312 stays
// apart. An unknown or empty name gives nullopt and not Auto, so a caller can tell a bad name from
// a wish to detect.
TEST(Encoding, NamesInAnyCase) {
    EXPECT_EQ(parseEncoding("gbk"), Encoding::GB18030);
    EXPECT_EQ(parseEncoding("GB18030"), Encoding::GB18030);
    EXPECT_EQ(parseEncoding("utf-8"), Encoding::Utf8);
    EXPECT_EQ(parseEncoding("Utf-16"), Encoding::Utf16);
    EXPECT_EQ(parseEncoding("BIG5"), Encoding::Big5);
    EXPECT_EQ(parseEncoding("auto"), Encoding::Auto);
    EXPECT_EQ(parseEncoding("gb2312"), Encoding::GB2312);
    EXPECT_EQ(parseEncoding("latin1"), std::nullopt);
    EXPECT_EQ(parseEncoding(""), std::nullopt);
    EXPECT_STREQ(encodingName(Encoding::Utf8), "UTF-8");
    EXPECT_STREQ(encodingName(Encoding::GB18030), "GB18030");
}

// The marks, the bytes' validity and the characters used all count. Text that gives no sign of
// anything else, be it ASCII, empty or ending in half a pair, is expected to be GB2312.
TEST(Detect, NamesTheEncodingOfRealSentences) {
    const std::string simplified = "这是一段中文文本，用于检测文字的编码是否正确。";
    // 镕 and 喆 are in GBK but not in GB2312; these two are what moves the answer from GB2312 to
    // GB18030.
    const std::string extended = "朱镕基和陶喆都说这是一段中文文本。";
    const std::string traditional = "這是一段繁體中文的文字，用來測試編碼的偵測是否正確。";
    struct Case {
        const char* what;
        // A std::string with its length given can hold zeros. Made from the bare literal, the
        // UTF-32LE mark FF FE 00 00 would end after FE and be UTF-16's mark.
        std::string bytes;
        Encoding encoding;
    };
    const Case cases[] = {
        {"GB2312", gb(simplified), Encoding::GB2312},
        {"ASCII", "plain text\r\n", Encoding::GB2312},
        {"GBK characters", gb(extended), Encoding::GB18030},
        {"UTF-8", simplified, Encoding::Utf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + simplified, Encoding::Utf8},
        {"a UTF-8 mark before GB bytes", "\xEF\xBB\xBF" + gb(simplified), Encoding::Utf8},
        {"UTF-16LE with its mark", "\xFF\xFE" + encoded(simplified, "UTF-16LE"), Encoding::Utf16},
        {"UTF-16BE with its mark", "\xFE\xFF" + encoded(simplified, "UTF-16BE"), Encoding::Utf16},
        // UTF-32's little-endian mark starts as UTF-16's: never taken for it.
        {"UTF-32LE with its mark", std::string("\xFF\xFE\0\0", 4) + encoded(simplified, "UTF-32LE"),
         Encoding::Utf32},
        {"UTF-32BE with its mark", std::string("\0\0\xFE\xFF", 4) + encoded(simplified, "UTF-32BE"),
         Encoding::Utf32},
        {"Big5", encoded(traditional, "BIG5"), Encoding::Big5},
        {"a lone lead byte at the end", "abc\xD6", Encoding::GB2312},
        {"empty", "", Encoding::GB2312},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detect(bytesOf(c.bytes)), c.encoding) << c.what;
    }
}

// Whether text[pos] leads a pair, read from the text's start.
bool leadsAt(const std::vector<std::uint8_t>& text, std::size_t pos) {
    bool lead = false;
    for (std::size_t i = 0; i <= pos; ++i) {
        // A byte after a lead is a second byte whatever its value, so the flag has to be carried
        // from the start. For D6 D0 81 41 it runs true, false, true, false.
        lead = !lead && text[i] >= 0x80;
        if (i == pos) {
            return lead;
        }
    }
    return false;
}

// The purity scan, eight bytes at a time, says what a scan a character at a
// time says: where the first byte that is not GB2312's stands, from any
// start, with a pair cut at the end told by whether the text is whole.
TEST(Detect, ThePurityScanStopsWhereTheFirstImpureByteStands) {
    // The plain scan that serves as the model. It gives the place where it stopped and whether the
    // byte there is known to be impure; a scan that reaches the end gives the text's size and
    // false.
    const auto slow = [](const std::vector<std::uint8_t>& text, std::size_t from, bool whole) {
        std::size_t i = from;
        for (; i < text.size(); ++i) {
            if (!gb2312::leadsPair(text[i])) {
                continue;
            }
            // A lead byte with nothing after it is impure only if no more text will come. "a\xD6"
            // stops at 1 either way, with impure true for a whole text and false for one still
            // arriving.
            if (i + 1 == text.size()) {
                return Purity{i, whole};
            }
            if (!gb2312::inPairRange(text[i], text[i + 1])) {
                return Purity{i, true};
            }
            // Steps over the second byte; read by itself it would be taken for the lead of another
            // pair.
            ++i;
        }
        return Purity{i, false};
    };
    // A fixed seed makes the same texts on each run, so the round number in a failure message is
    // enough to find the text again.
    std::mt19937 random(5);
    for (int round = 0; round < 4000; ++round) {
        std::vector<std::uint8_t> text;
        const int length = static_cast<int>(random() % 700);
        // A pair may carry the text one byte past length. A length of 0 is drawn too, which tests
        // the empty text.
        while (static_cast<int>(text.size()) < length) {
            switch (random() % 4) {
            case 0:
                text.push_back(static_cast<std::uint8_t>('a' + random() % 26));
                break;
            // One draw in 32 gives a byte of any value. From 80 up it takes the next byte as its
            // second, so the pairs after it are read out of step, and the first impure byte falls
            // at varied places.
            case 3:
                // Now and then a byte of any value.
                if (random() % 8 == 0) {
                    text.push_back(static_cast<std::uint8_t>(random() % 256));
                    break;
                }
                [[fallthrough]];
            default:
                // The lead lies in B0 to EF and the second byte in A1 to FE, so these pairs are in
                // range by themselves.
                text.push_back(static_cast<std::uint8_t>(0xB0 + random() % 0x40));
                text.push_back(static_cast<std::uint8_t>(0xA1 + random() % 0x5E));
            }
        }
        // The same bytes are scanned both ways, as the two answers may differ only when the text
        // ends in a lead byte.
        for (const bool whole : {true, false}) {
            const Purity fast = PureUntil(text, 0, whole);
            const Purity expected = slow(text, 0, whole);
            ASSERT_EQ(fast.until, expected.until) << "round " << round;
            ASSERT_EQ(fast.impure, expected.impure) << "round " << round;
        }
    }
}

// A long text is checked in pieces on several threads: the first impure
// byte is found wherever it stands, a piece that ends in a run of pairs is
// not cut there, and a pair cut at the end is told as in one pass.
TEST(Detect, ALongTextsPurityIsFoundInPiecesAsInOnePass) {
    std::vector<std::uint8_t> text;
    std::mt19937 random(9);
    // Long enough that the scan has pieces to share out. A line break comes before about one pair
    // in fifty; between breaks there are only bytes from 80 up, where a byte alone does not tell
    // whether it leads.
    while (text.size() < 40'000'000) {
        if (random() % 50 == 0) {
            text.push_back('\n');
        }
        text.push_back(static_cast<std::uint8_t>(0xB0 + random() % 0x40));
        text.push_back(static_cast<std::uint8_t>(0xA1 + random() % 0x5E));
    }
    // A stretch of pairs alone longer than a piece may look back for a cut.
    for (int i = 0; i < 20000; ++i) {
        text[5'000'000 + static_cast<std::size_t>(i)] = i % 2 == 0 ? 0xB0 : 0xA1;
    }
    text[5'000'000 - 1] = 'x';
    const Purity pure = PureUntil(text, 0, true);
    EXPECT_EQ(pure.until, text.size());
    EXPECT_FALSE(pure.impure);
    // The places lie near the start, inside the stretch of pairs laid down from 5,000,000 to
    // 5,019,999, at an odd position far into the text, and close to the end.
    for (const std::size_t at :
         {std::size_t{100}, std::size_t{5'010'000}, std::size_t{21'000'001}, text.size() - 3}) {
        // A fresh copy for each place, since an earlier break left in the text would be found
        // first and hide the later one.
        std::vector<std::uint8_t> broken = text;
        // A pair whose second byte GB2312 never uses, at a character's start.
        std::size_t start = at;
        // Moves back to a lead byte. Writing at a second byte instead would change two characters
        // and move the first impure byte away from start.
        while (start > 0 && !leadsAt(broken, start)) {
            --start;
        }
        // 41 lies below A1, where second bytes begin, so the pair is out of range. The scan must
        // name the lead at start, not the 41 after it.
        broken[start] = 0xB0;
        broken[start + 1] = 0x41;
        const Purity found = PureUntil(broken, 0, true);
        EXPECT_EQ(found.until, start) << at;
        EXPECT_TRUE(found.impure) << at;
    }
    // Adds half a pair to a text that was pure. The scan must stop at that last byte, and only the
    // whole flag decides whether it counts as impure.
    text.push_back(0xB0);
    EXPECT_EQ(PureUntil(text, 0, false).until, text.size() - 1) << "a pair still coming";
    EXPECT_FALSE(PureUntil(text, 0, false).impure);
    EXPECT_TRUE(PureUntil(text, 0, true).impure);
}

// The letters in the names group the outcomes: a is copied, b has a pair in GB2312, c is replaced
// by a form GB2312 holds, and d has no form and becomes 〓.
TEST(ToGb2312, ConvertsCharacterByCharacterByTheRules) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string gb2312;
        // Counts characters changed to another form, not bytes: 這個 gives 2. Other mappings do not
        // count, so a no-break space made into a plain space leaves it at 0.
        std::int64_t simplified;
        // Counts each 〓 put in for a character. An emoji is four bytes of UTF-8 but adds 1, and a
        // mark dropped at the start adds nothing.
        std::int64_t missing;
    };
    const Case cases[] = {
        {"a: below U+0080", std::string("A\r\n\t\0z", 6), std::string("A\r\n\t\0z", 6), 0, 0},
        {"b: GB2312's characters", "中文，。", "\xD6\xD0\xCE\xC4\xA3\xAC\xA1\xA3", 0, 0},
        {"b: GB18030's mapping of A1A4, A1AA, A1AB", "\u00B7\u2014\uFF5E",
         "\xA1\xA4\xA1\xAA\xA1\xAB", 0, 0},
        {"b: the older mappings", "\u30FB\u2015\u301C", "\xA1\xA4\xA1\xAA\xA1\xAB", 0, 0},
        {"c: a traditional character", "這個", "\xD5\xE2\xB8\xF6", 2, 0},
        {"c: a variant that GB2312 holds, by Unicode's variant data", "鎔疎劒",
         "\xC8\xDB\xCA\xE8\xBD\xA3", 3, 0},
        {"d: a variant that reads wrongly is left out", "祇", Missing, 0, 1},
        {"a no-break space and the hyphenation point", "\u00A0a\u2027", " a\xA1\xA4", 0, 0},
        {"d: a rare character", "\u9FA6", Missing, 0, 1},
        {"d: an emoji", "a😀b", "a" + Missing + "b", 0, 1},
        {"a leading mark is dropped", "\uFEFF中", "\xD6\xD0", 0, 0},
        {"a mark inside is no character of GB2312", "中\uFEFF", "\xD6\xD0" + Missing, 0, 1},
    };
    for (const Case& c : cases) {
        const Conversion got = to_gb2312(bytesOf(c.utf8), Encoding::Utf8);
        EXPECT_EQ(got.bytes, c.gb2312) << c.what;
        EXPECT_EQ(got.simplified, c.simplified) << c.what;
        EXPECT_EQ(got.missing, c.missing) << c.what;
    }
}

// UTF-8 sets the expected bytes, and they are checked for purity first, so that the other
// encodings are not merely compared with a wrong answer of the same kind.
TEST(ToGb2312, EveryEncodingGivesTheSameText) {
    const std::string text = "第一章　這是一段文字。\nChapter 1 — 中文\n";
    const std::string expected = to_gb2312(bytesOf(text), Encoding::Utf8).bytes;
    ASSERT_TRUE(pureGb2312(expected));
    struct Case {
        Encoding encoding;
        std::string bytes;
    };
    // UTF-16 and UTF-32 come with a mark in both byte orders and also without one, where the bytes
    // are read as little-endian. A mark must choose the order and leave no trace in the result.
    const Case cases[] = {
        {Encoding::GB18030, gb(text)},
        {Encoding::Utf16, encoded(text, "UTF-16LE")},
        {Encoding::Utf16, "\xFF\xFE" + encoded(text, "UTF-16LE")},
        {Encoding::Utf16, "\xFE\xFF" + encoded(text, "UTF-16BE")},
        {Encoding::Utf32, std::string("\xFF\xFE\0\0", 4) + encoded(text, "UTF-32LE")},
        {Encoding::Utf32, std::string("\0\0\xFE\xFF", 4) + encoded(text, "UTF-32BE")},
        {Encoding::Utf32, encoded(text, "UTF-32LE")},
        {Encoding::Big5, encoded(text, "BIG5-HKSCS")},
        {Encoding::Utf8, "\xEF\xBB\xBF" + text},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(to_gb2312(bytesOf(c.bytes), c.encoding).bytes, expected)
            << encodingName(c.encoding);
    }
}

// GB18030's bytes that GB2312 shows as they are are copied, many at a time,
// and the rest decoded: a character GB2312 lacks (in a row it leaves partly
// or wholly empty, in four bytes, in GBK's range, led by F8 up) converts as
// when every character is decoded, wherever it stands among long runs of
// GB2312's pairs and at the end of the text.
TEST(ToGb2312, Gb18030ConvertsAsEveryCharacterDecodedWhereverTheOthersStand) {
    // Builds 70 pairs, 140 bytes, with leads B0 to F5 and second bytes A1 to E6. Neighbours
    // differ, so a pair copied twice, left out or moved shows in the comparison.
    std::string pairs;
    for (int i = 0; i < 70; ++i) {
        pairs += static_cast<char>(0xB0 + i % 0x48);
        pairs += static_cast<char>(0xA1 + i % 0x5E);
    }
    // After the first run come three ASCII bytes, an odd number, so the pairs behind them start at
    // odd offsets, where a copy by blocks meets them differently.
    const std::string base = pairs + "ab\n" + pairs.substr(0, 62) + "\xA3\xA1" + pairs;
    const char* const others[] = {"\xA2\xA1", "\xA4\xF4",         "\xAA\xA1", "\xD7\xFA",
                                  "\xF8\xA1", "\x81\x30\x81\x30", "\x81\x40", "\xB0\x41"};
    for (const char* other : others) {
        // Steps by two, so the other character goes in between two pairs and not inside one. 132
        // keeps it within the first run of 140 bytes.
        for (std::size_t at = 0; at <= 132; at += 2) {
            const std::string text = base.substr(0, at) + other + base.substr(at);
            // The second text ends right after the inserted character, so that nothing follows it
            // for a block-wise read to take in.
            for (const std::string& bytes : {text, text.substr(0, at) + other}) {
                const Conversion got =
                    to_gb2312(bytesOf(bytes), Encoding::GB18030, KeepCharacters::Own);
                // The model: iconv decodes each character to UTF-8, which is then converted. The
                // run copying of GB18030 has no part in this way round.
                const std::string utf8 =
                    tessavue::testing::iconvConverted(bytes, "UTF-8", "GB18030").value();
                const Conversion decoded =
                    to_gb2312(bytesOf(utf8), Encoding::Utf8, KeepCharacters::Own);
                ASSERT_EQ(got.bytes, decoded.bytes) << at;
                // The own characters are compared as well as the bytes, because a wrongly decoded
                // character could still be given the same pair as the right one.
                ASSERT_EQ(got.own, decoded.own) << at;
            }
        }
    }
}

TEST(ToGb2312, Gb2312ComesBackExactlyAsItIs) {
    std::string bytes;
    // Counting down from 255 makes pairs such as FF FE that GB2312 does not hold. They must still
    // come back untouched and uncounted, both when GB2312 is named and when it is left to Auto.
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(255 - i);
    }
    for (const Encoding encoding : {Encoding::GB2312, Encoding::Auto}) {
        const Conversion got = to_gb2312(bytesOf(bytes), encoding);
        EXPECT_EQ(got.bytes, bytes);
        EXPECT_EQ(got.missing, 0);
    }
}

// How much one sign stands for depends on the sequence. E4 B8 cut short, and the encoded surrogate
// ED A0 80, give one sign each, while D6 D0 read as UTF-8 gives two.
TEST(ToGb2312, BadBytesBecomeOneSignEachAndLoseNothingThatDecodes) {
    struct Case {
        const char* what;
        Encoding encoding;
        std::string bytes;
        std::string gb2312;
    };
    // Some literals are split because a hex escape takes in as many hex digits as follow: "\xFFb"
    // would be one escape. In the GB18030 bad pair only 81 turns into a sign; 7F is read again as
    // a character.
    const Case cases[] = {
        {"UTF-8 cut off at the end", Encoding::Utf8, "a\xE4\xB8", "a" + Missing},
        {"UTF-8 bad byte", Encoding::Utf8,
         "a\xFF"
         "b",
         "a" + Missing + "b"},
        {"UTF-8 encoded surrogate", Encoding::Utf8,
         "a\xED\xA0\x80"
         "b",
         "a" + Missing + "b"},
        {"UTF-8 mark then GB bytes", Encoding::Utf8,
         "\xEF\xBB\xBF\xD6\xD0"
         "a",
         Missing + Missing + "a"},
        {"UTF-16 of odd length", Encoding::Utf16, std::string("A\0B", 3), "A" + Missing},
        {"UTF-16 lone surrogate", Encoding::Utf16,
         std::string("\x00\xD8"
                     "A\0",
                     4),
         Missing + "A"},
        {"UTF-16 only a mark", Encoding::Utf16, "\xFF\xFE", ""},
        {"GB18030 cut off pair", Encoding::GB18030, "a\xD6", "a" + Missing},
        {"GB18030 cut off four bytes", Encoding::GB18030, "a\x81\x30", "a" + Missing},
        {"GB18030 bad pair", Encoding::GB18030,
         "\x81\x7F"
         "a",
         Missing + "\x7F"
                   "a"},
        {"Big5 cut off", Encoding::Big5, "a\xA4", "a" + Missing},
    };
    for (const Case& c : cases) {
        const Conversion got = to_gb2312(bytesOf(c.bytes), c.encoding);
        EXPECT_EQ(got.bytes, c.gb2312) << c.what;
        EXPECT_TRUE(pureGb2312(got.bytes)) << c.what;
    }
}

// Only the promise about the output is checked here: whatever comes in, the result holds nothing
// but GB2312. Which characters come out is left to the tests with fixed texts.
TEST(ToGb2312, RandomBytesInEveryEncodingGivePureGb2312) {
    std::mt19937 random(7);
    for (const Encoding encoding :
         {Encoding::GB18030, Encoding::Utf8, Encoding::Utf16, Encoding::Utf32, Encoding::Big5}) {
        for (int round = 0; round < 200; ++round) {
            std::string bytes(random() % 300, '\0');
            for (char& byte : bytes) {
                // The cast keeps the low eight bits, so a byte can have any value, zero included.
                byte = static_cast<char>(random());
            }
            const Conversion got = to_gb2312(bytesOf(bytes), encoding);
            ASSERT_TRUE(pureGb2312(got.bytes)) << encodingName(encoding) << " round " << round;
        }
    }
}

// What a conversion in blocks made, and the whole one.
void expectSameConversion(const Conversion& got, const Conversion& whole, const std::string& what) {
    EXPECT_EQ(got.bytes, whole.bytes) << what;
    EXPECT_EQ(got.missing, whole.missing) << what;
    EXPECT_EQ(got.simplified, whole.simplified) << what;
    // The order matters as well as the content, since the first own character belongs to the first
    // own pair, the second to the second, and so on.
    EXPECT_EQ(got.own, whole.own) << what;
}

// Arrivals are totals from the start, not sizes of blocks: {3, 5} means three bytes first and then
// two more. They must not go down or pass the end of the bytes.
Conversion inBlocks(const std::string& bytes, Encoding encoding, KeepCharacters keep,
                    const std::vector<std::size_t>& arrivals) {
    ConversionInBlocks conversion(encoding, keep);
    for (const std::size_t arrived : arrivals) {
        conversion.advance(bytesOf(bytes).first(arrived), false);
    }
    // The end is told by a call of its own. Until then an unfinished character at the end has to
    // wait, as its other bytes may still come; here it becomes 〓.
    conversion.advance(bytesOf(bytes), true);
    // The result lives inside the local conversion, so it is moved out before that is destroyed.
    return std::move(conversion.conversion());
}

// A conversion made as the bytes arrive, cut anywhere, even inside a
// character or a bad sequence, makes what the whole text makes: the same
// bytes, the same counts, the same own characters in the same order.
TEST(ConversionInBlocks, CutAtEveryByteGivesTheWholeConversion) {
    const std::string text = "第一章　這是一段文字。\n𠀀A ü€‧\u00A0𪚥 中文\r\n";
    struct Case {
        Encoding encoding;
        std::string bytes;
    };
    // Besides good text there are sequences broken in the middle and at the end, so that a cut can
    // fall between a bad byte and the bytes that decide how it is read.
    std::vector<Case> cases = {
        {Encoding::GB18030, gb(text)},
        {Encoding::GB18030, "a\x81\x30 \x81\x30\x81 \x81\x7F" + gb("中") + "\x81"},
        {Encoding::Utf16, "\xFF\xFE" + encoded(text, "UTF-16LE")},
        {Encoding::Utf16, "\xFE\xFF" + encoded(text, "UTF-16BE")},
        {Encoding::Utf16, std::string("\x00\xD8\x00\xD8\x00\xDC"
                                      "A",
                                      7)},
        {Encoding::Utf32, std::string("\0\0\xFE\xFF", 4) + encoded(text, "UTF-32BE") + "x"},
        {Encoding::Big5, encoded("第一章 這是一段文字。\n中文", "BIG5-HKSCS") + "\xA4"},
        {Encoding::Utf8, "\xEF\xBB\xBF" + text + "\xE4\xB8 \xED\xA0\x80\xFF\x80\x80\x80\x80\x80"},
        {Encoding::GB2312, gb(text)},
    };
    std::mt19937 random(26);
    for (const Encoding encoding :
         {Encoding::GB18030, Encoding::Utf8, Encoding::Utf16, Encoding::Big5}) {
        std::string bytes(200, '\0');
        for (char& byte : bytes) {
            // One byte in four is drawn from 20 to 7F. Without these, ASCII would be rarer and
            // fewer sequences would be broken off by a plain character.
            byte = static_cast<char>(random() % 4 == 0 ? 0x20 + random() % 0x60 : random());
        }
        cases.push_back({encoding, bytes});
    }
    for (const KeepCharacters keep : {KeepCharacters::Own, KeepCharacters::Gb2312Only}) {
        for (const Case& c : cases) {
            const Conversion whole = to_gb2312(bytesOf(c.bytes), c.encoding, keep);
            std::vector<std::size_t> everyByte;
            // Both ends are included. A cut at 0 hands over an empty first block, and a cut at the
            // full size hands over all bytes before the end is told.
            for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
                const std::string what =
                    std::string(encodingName(c.encoding)) + " cut at " + std::to_string(cut);
                expectSameConversion(inBlocks(c.bytes, c.encoding, keep, {cut}), whole, what);
                everyByte.push_back(cut);
            }
            // By now the list runs 0, 1, 2 up to the size, so each call adds one byte and the
            // state between calls is carried through every character.
            expectSameConversion(inBlocks(c.bytes, c.encoding, keep, everyByte), whole,
                                 std::string(encodingName(c.encoding)) + " a byte at a time");
        }
    }
}

// Where the pieces' bytes go: appended to the conversion's, or to a room
// as a text opened in parts gives it, or refused by the room (appended).
enum class PieceRoom { None, Given, Refused };

// Feeds the text in three steps and gathers the output in one string, the way a room would hold
// it, so that all three kinds of room can be compared with the same whole conversion.
Conversion inPieces(const std::string& bytes, Encoding encoding, std::size_t cut, int pieces,
                    KeepCharacters keep, PieceRoom room = PieceRoom::None) {
    ConversionInBlocks conversion(encoding, keep);
    // One bad byte can become the two bytes of 〓, so twice the input is allowed for. The string
    // must not grow later, as pointers into it are handed out.
    std::string into(bytes.size() * 2 + 64, '\0');
    std::size_t used = 0;
    // The bytes made on this thread follow what the room holds.
    const auto takeMade = [&] {
        std::string& made = conversion.conversion().bytes;
        // Replaces as many bytes as it puts in, so the string keeps its size and its storage.
        into.replace(used, made.size(), made);
        used += made.size();
        // made refers to the conversion's own bytes. Left there, they would be taken a second time
        // after the next step.
        made.clear();
    };
    ConversionInBlocks::PieceRoom where;
    if (room != PieceRoom::None) {
        where = [&](std::size_t total) -> std::uint8_t* {
            if (room == PieceRoom::Refused) {
                return nullptr;
            }
            // Reserves before it answers: with used at 10 and a total of 6, used becomes 16 and
            // the pointer is to byte 10. What is taken later then follows the pieces.
            used += total;
            return reinterpret_cast<std::uint8_t*>(into.data() + used - total);
        };
    }
    const std::span<const std::uint8_t> all = bytesOf(bytes);
    // At most five bytes go in on this thread first, so the pieces may have to begin with a
    // character left unfinished and with own pairs already given out.
    conversion.advance(all.first(std::min<std::size_t>(cut, 5)), false);
    takeMade();
    conversion.advanceInPieces(all.first(cut), false, pieces, where);
    takeMade();
    // The same bytes again, now to their end. If cut was the whole size nothing new arrives, and
    // the call only closes the text.
    conversion.advanceInPieces(all, true, pieces, where);
    takeMade();
    // The counts and own characters come from the conversion; its bytes were emptied into the
    // string step by step, so they are put back from there.
    Conversion made = std::move(conversion.conversion());
    made.bytes = into.substr(0, used);
    return made;
}

// Converted on several threads at once, a text is the same as in one pass,
// its pieces appended or written into a room (GB18030's counted first and
// written straight there): its own characters take their pairs in the
// order the whole text first shows them, also past the last pair, where
// each is 〓, and a run of ill-formed UTF-8 gives as many 〓 wherever a
// piece ends near it.
TEST(ConversionInBlocks, PiecesOnThreadsGiveTheWholeConversion) {
    std::string many;
    // Sixty characters more than there are own pairs, each different, so the pairs run out inside
    // the text. Cases that hold it twice also check that a repeated character gets its first pair
    // again.
    for (char32_t c = 0x20000; c < 0x20000 + OwnPairs().size() + 60; ++c) {
        // Writes the four-byte UTF-8 form by hand, six bits to a byte: U+20000 gives F0 A0 80 80.
        // The space after it puts ASCII between the characters.
        const char utf8[] = {
            static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F)), ' '};
        // The array has no closing zero, so its size, 5, is passed along.
        many.append(utf8, sizeof utf8);
    }
    const std::string text = "第一章　這是一段文字。\n𠀀A ü€‧\u00A0𪚥 中文\r\n";
    std::string repeated;
    for (int i = 0; i < 40; ++i) {
        // The number after each copy makes the copies differ, so a piece put in the wrong place
        // does not go unseen.
        repeated += text + std::to_string(i);
    }
    struct Case {
        Encoding encoding;
        std::string bytes;
    };
    const Case cases[] = {
        {Encoding::GB18030, gb(repeated)},
        {Encoding::GB18030, "a\x81\x30 \x81\x30\x81 \x81\x7F" + gb(repeated) + "\x81"},
        {Encoding::GB18030, gb(many + many)},
        {Encoding::Utf8, "\xEF\xBB\xBF" + repeated + "\xE4\xB8 \xFF" + repeated},
        {Encoding::Utf8, many + many},
        {Encoding::Utf8, "\xFF\xFE" + repeated + "\x1B\x47\xFC\xB2\xAC\x98\xA4\xFF\xFF\xFF\xFF" +
                             "\xE4\xB8" + repeated},
        {Encoding::Utf16, "\xFF\xFE" + encoded(repeated, "UTF-16LE")},
        {Encoding::Big5, encoded("第一章 這是一段文字。\n中文 ", "BIG5-HKSCS") + "\xA4"},
    };
    for (const KeepCharacters keep : {KeepCharacters::Own, KeepCharacters::Gb2312Only}) {
        for (const Case& c : cases) {
            const Conversion whole = to_gb2312(bytesOf(c.bytes), c.encoding, keep);
            // 64 is more pieces than the Big5 text has bytes, so a text too short to be shared out
            // that far is covered as well.
            for (const int pieces : {2, 3, 7, 64}) {
                // 7 leaves two bytes for the second step after the first five; the full size
                // leaves none for the last step.
                for (const std::size_t cut : {std::size_t{7}, c.bytes.size() / 3, c.bytes.size()}) {
                    for (const PieceRoom room :
                         {PieceRoom::None, PieceRoom::Given, PieceRoom::Refused}) {
                        const std::string what = std::string(encodingName(c.encoding)) + " in " +
                                                 std::to_string(pieces) + " from " +
                                                 std::to_string(cut) + " room " +
                                                 std::to_string(static_cast<int>(room));
                        expectSameConversion(inPieces(c.bytes, c.encoding, cut, pieces, keep, room),
                                             whole, what);
                    }
                }
            }
        }
    }
}

// The error must come from the constructor, before any text is read, and must carry the second
// name, the one meant for people, not the one given to iconv.
TEST(ToGb2312, AnEncodingTheSystemCannotDecodeIsNamed) {
    try {
        IconvDecoder decoder("NO-SUCH-ENCODING", "Klingon", 1);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("cannot convert from Klingon: "))
            << error.what();
    }
}

TEST(ConvertText, ReplacesTheTextAndTellsHow) {
    const std::string utf8 = "這是😀";
    // The document owns its bytes and keeps their number in TextSize. The buffer is exactly that
    // long, with no closing zero.
    Document doc;
    doc.TextSize = static_cast<std::int32_t>(utf8.size());
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(utf8.size());
    std::copy(utf8.begin(), utf8.end(), doc.TextBuffer.get());
    // Pure GB2312 for other programs: the simplified form, or 〓.
    const Conversion pure = to_gb2312(bytesOf(utf8), Encoding::Utf8);
    EXPECT_EQ(pure.bytes, "\xD5\xE2\xCA\xC7" + Missing);
    EXPECT_EQ(pure.simplified, 1);
    EXPECT_EQ(pure.missing, 1);

    // The viewer's text keeps both characters GB2312 lacks, each with a pair
    // of its own, in the order they appear; copied, they come back as written.
    const TextEncoding how = ConvertText(doc, Encoding::Auto);
    EXPECT_EQ(how.encoding, Encoding::Utf8);
    EXPECT_TRUE(how.converted);
    EXPECT_EQ(how.simplified, 0);
    EXPECT_EQ(how.missing, 0);
    EXPECT_EQ(how.own, 2);
    // Three characters of two bytes each. The UTF-8 had ten bytes, so size and buffer must both
    // have been replaced.
    ASSERT_EQ(doc.TextSize, 6);
    const std::string held(reinterpret_cast<const char*>(doc.TextBuffer.get()), 6);
    // The high byte comes first, as in the text itself: D6D0 is D6 and then D0.
    const auto pairBytes = [](std::uint16_t pair) {
        return std::string{static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
    };
    // 是 is in GB2312 and keeps its pair, CAC7. It uses up no own pair, so 😀 gets the second one
    // and not the third.
    EXPECT_EQ(held, pairBytes(OwnPairs()[0]) + "\xCA\xC7" + pairBytes(OwnPairs()[1]));
    ASSERT_TRUE(doc.OwnCharacters);
    EXPECT_EQ(*doc.OwnCharacters, (std::vector<char32_t>{U'這', U'😀'}));
    EXPECT_EQ(Utf8OfText(doc, held), utf8);
    EXPECT_EQ(EncodingCaption(how), "   [UTF-8]");
    // Read as GB2312 again, the bytes are the file's and own nothing.
    ConvertText(doc, Encoding::GB2312);
    EXPECT_FALSE(doc.OwnCharacters);
    // With nothing simplified or missing the caption is the name alone, and a text that was not
    // converted has no caption.
    EXPECT_EQ(EncodingCaption({Encoding::Big5, true, 0, 0}), "   [Big5]");
    EXPECT_EQ(EncodingCaption({}), "");
}

} // namespace
} // namespace tessavue::encoding

namespace tessavue::encoding {
namespace {

// The way back is never refused: what has no character becomes U+FFFD, EF BF BD in UTF-8, and
// reading goes on after it.
TEST(Utf8OfGb2312, CopiesTheTextsOwnBytesAndMarksWhatHasNoCharacter) {
    const std::string sentence = "Line 1: 中文，“引号”……\r\nline 2\ttab\n";
    EXPECT_EQ(utf8OfGb2312(gb(sentence)), sentence);
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    // A pair without a character gives one mark for its two bytes, and so does a single lead byte
    // at the end. Zero and 7F are ASCII and pass through, which is why that case gives its length.
    const Case cases[] = {
        {"\xA2\xA1", "\xEF\xBF\xBD"},   // a cell GB2312 leaves empty
        {"a\xB0", "a\xEF\xBF\xBD"},     // a lead byte that ends the text
        {"\x81\x40z", "\xEF\xBF\xBDz"}, // a pair outside GB2312's rows
        {std::string("\0\x7F", 2), std::string("\0\x7F", 2)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8OfGb2312(c.bytes), c.utf8);
    }
}

TEST(Utf8OfGb2312, EveryCharacterComesBackToItsPair) {
    const Gb2312Table& table = Gb2312Table::instance();
    int characters = 0;
    for (int first = gb2312::FirstLead; first <= gb2312::LastLead; ++first) {
        for (int second = gb2312::FirstTrail; second <= gb2312::LastTrail; ++second) {
            const std::string pair{static_cast<char>(first), static_cast<char>(second)};
            const char32_t c = table.codePointOf(static_cast<std::uint8_t>(first),
                                                 static_cast<std::uint8_t>(second));
            // 0 means an empty cell. Its pair has no character to come back from, so it is left
            // out of the count.
            if (c == 0) {
                continue;
            }
            ++characters;
            EXPECT_EQ(utf8OfGb2312(pair), utf8Of(c));
            // The shift binds before the bar, so D6 and D0 give D6D0, the form in which the table
            // returns a pair.
            EXPECT_EQ(table.pairOf(c), first << 8 | second);
        }
    }
    // Guards the loop itself: a table that answered 0 everywhere would skip each check above and
    // pass without this count.
    EXPECT_EQ(characters, 7445);
}

TEST(ConvertText, AConversionLargerThanATextMayHoldIsCutAtACharacterAndSaidSo) {
    const std::string utf8 = "這是中文";
    Document doc;
    doc.TextSize = static_cast<std::int32_t>(utf8.size());
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(utf8.size());
    std::copy(utf8.begin(), utf8.end(), doc.TextBuffer.get());
    // The whole result would be 8 bytes. A limit of 5 falls inside the third character, so 4 bytes
    // are kept and not 5, which would leave half a pair.
    const TextEncoding how = ConvertText(doc, Encoding::Utf8, 5);
    EXPECT_TRUE(how.cut);
    ASSERT_EQ(doc.TextSize, 4);
    const std::uint16_t own = OwnPairs()[0];
    const std::string ownBytes{static_cast<char>(own >> 8), static_cast<char>(own & 0xFF)};
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(doc.TextBuffer.get()), 4),
              ownBytes + "\xCA\xC7");
    // All 8 bytes come out this time, so the conversion starts from the file's 12 bytes of UTF-8
    // again and not from the 4 left by the cut. A result exactly as long as the limit is not cut.
    EXPECT_FALSE(ConvertText(doc, Encoding::Utf8, 8).cut);
    EXPECT_EQ(doc.TextSize, 8);
}

TEST(Gb2312Table, CountsTheBytesThatStandInNoCharacter) {
    // Bytes are counted, not characters: F8 88, 80 80 and a last 80 make 5. The empty cell A2A1
    // counts 2, and a lead byte cut off at the end counts 1.
    const std::pair<std::string, std::int64_t> cases[] = {
        {"plain text\n", 0}, {"\xD6\xD0\xCE\xC4", 0}, {"\xF8\x88\x80\x80\x80", 5},
        {"\x80\xFF", 2},     {"a\xD6\xD0\xD6", 1},    {"\xA2\xA1", 2},
    };
    for (const auto& [text, outside] : cases) {
        EXPECT_EQ(Gb2312Table::instance().bytesOutside(text), outside) << text;
        // Ties the two answers together: a text is pure exactly when no byte of it stands outside.
        EXPECT_EQ(Gb2312Table::instance().isPure(text), outside == 0) << text;
    }
}

} // namespace
} // namespace tessavue::encoding
