// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/run_time_error.h"
#include "reference_layout.h"
#include "text/document.h"
#include "text/high_runs.h"
#include "text/layout.h"

#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace tessavue {
namespace {

// Puts `bytes` into a document as a load would.
Document documentOf(const std::vector<std::uint8_t>& bytes) {
    Document doc;
    doc.TextSize = static_cast<std::int32_t>(bytes.size());
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), doc.TextBuffer.get());
    return doc;
}

std::vector<std::int32_t> startsOf(const Document& doc) {
    std::vector<std::int32_t> starts;
    for (std::int32_t i = 0; i < doc.LineCount(); ++i) {
        starts.push_back(doc.LineTable.at(i));
    }
    return starts;
}

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// A two-byte character, written "#" in the cases below.
constexpr char Pair[] = "\xD6\xD0";

std::vector<std::uint8_t> withPairs(const std::string& pattern) {
    std::string text;
    for (char c : pattern) {
        text += c == '#' ? std::string(Pair) : std::string(1, c);
    }
    return bytesOf(text);
}

struct LayoutCase {
    const char* name;
    std::string pattern; // '#' stands for a two-byte character
    std::vector<std::int32_t> starts;
};

TEST(SortLines, CasesAtFourBytesPerLine) {
    const std::vector<LayoutCase> cases = {
        {"empty text", "", {}},
        {"one byte", "a", {0}},
        {"two bytes", "ab", {0}},
        {"a long word is cut", "abcdefgh\n", {0, 4}},
        {"words carried over, spaces kept", "ab cd ef\n", {0, 3, 6}},
        {"three pairs", "###\n", {0, 4}},
        {"a pair taken whole at the last column", "abc#d\n", {0, 5}},
        {"LF ends its line", "ab\ncd\n", {0, 3}},
        {"three LFs", "\n\n\n", {0, 1}},
        {"the pass ends right after the pair", "abc#z", {0}},
        {"CR counts as a column", "a\r\rbc\n", {0, 4}},
        {"full right after a pair carries nothing", "ab#cd\n", {0, 4}},
        {"a word after a pair moves on whole", "a#bcde\n", {0, 3}},
        {"full after a non-word byte carries nothing", "ab c.de\n", {0, 4}},
        {"punctuation 0x5B..0x60 counts as word", "ab c[de\n", {0, 3}},
        {"a leading space is a break point", " abcdef\n", {0, 1, 5}},
    };
    for (const auto& c : cases) {
        Document doc = documentOf(withPairs(c.pattern));
        sort_lines(doc, 4);
        EXPECT_EQ(startsOf(doc), c.starts) << c.name;
        EXPECT_EQ(doc.LineCount(), static_cast<std::int32_t>(c.starts.size())) << c.name;
    }
}

TEST(SortLines, OffsetsPastSixtyFourKilobytesAreExact) {
    // 70,000 bytes of full lines: 40 letters then LF, so every start is known.
    std::string text;
    while (text.size() < 70000) {
        text += std::string(40, 'x') + "\n";
    }
    Document doc = documentOf(bytesOf(text));
    sort_lines(doc, 92);
    ASSERT_GT(doc.LineCount(), 1600);
    for (std::int32_t i = 0; i < doc.LineCount(); ++i) {
        ASSERT_EQ(doc.LineTable.at(i), i * 41) << "line " << i + 1;
    }
    EXPECT_GT(doc.LineTable.at(doc.LineCount() - 1), 65535);
}

std::vector<std::uint8_t> linesOfLF(std::int32_t count) {
    // `count` lines "a\n", line k starting at 2k.
    std::vector<std::uint8_t> bytes;
    for (std::int32_t i = 0; i < count; ++i) {
        bytes.push_back('a');
        bytes.push_back('\n');
    }
    return bytes;
}

TEST(SortLines, TableHoldsExactly16368Lines) {
    Document full = documentOf(linesOfLF(16368));
    sort_lines(full, 92);
    EXPECT_EQ(full.LineCount(), 16368);
    EXPECT_EQ(full.LineTable.at(16367), 2 * 16367);

    Document over = documentOf(linesOfLF(16369));
    try {
        sort_lines(over, 92);
        FAIL() << "expected an error";
    } catch (const RunTimeError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds");
    }
    EXPECT_EQ(over.LineCount(), 0);
    EXPECT_EQ(over.LineTable.room(), 0) << "no table stays after the failure";
}

TEST(SortLines, ZeroOrNegativeWidthFailsInsteadOfLooping) {
    for (std::int16_t width : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{-32768}}) {
        Document doc = documentOf(bytesOf("some text\n"));
        EXPECT_THROW(sort_lines(doc, width), RunTimeError) << width;
        EXPECT_EQ(doc.LineCount(), 0);
    }
    Document empty;
    EXPECT_NO_THROW(sort_lines(empty, 0)) << "an empty text needs no lines at all";
}

TEST(SortLines, LayingOutAgainReplacesTheTable) {
    Document doc = documentOf(bytesOf("abcdefgh abcdefgh\n"));
    sort_lines(doc, 4);
    const auto narrow = startsOf(doc);
    sort_lines(doc, 92);
    EXPECT_EQ(startsOf(doc), std::vector<std::int32_t>{0});
    EXPECT_GT(narrow.size(), 1U);
}

// Texts built from the bytes that matter to the layout, at every width from
// 1 to 12 and wide ones past the window of bytes a line is decided from,
// against the step-by-step reference. Runs of one kind of byte make short
// runs of pairs, words and spaces likely; the second kind of text strings
// runs of bytes of 0x80 or above, odd ones too, longer than any window
// between words, spaces and line ends.
std::vector<std::uint8_t> byteRuns(std::mt19937& random, std::size_t size) {
    const std::uint8_t alphabet[] = {'a',  'Z',  '[',  '`',  '{',  '@',  ' ',
                                     '\n', '\r', 0xB0, 0xA1, 0xFF, 0x80, 0x00};
    std::vector<std::uint8_t> text(size);
    std::uint8_t byte = 0;
    for (auto& at : text) {
        if (random() % 3 == 0) {
            byte = alphabet[random() % sizeof alphabet];
        }
        at = byte;
    }
    return text;
}

std::vector<std::uint8_t> longRuns(std::mt19937& random, std::size_t size) {
    std::vector<std::uint8_t> text;
    while (text.size() < size) {
        switch (random() % 4) {
        case 0:
            for (auto n = random() % 300; n > 0; --n) {
                text.push_back(static_cast<std::uint8_t>(0x80 + random() % 0x80));
            }
            break;
        case 1:
            for (auto n = 1 + random() % 80; n > 0; --n) {
                text.push_back(static_cast<std::uint8_t>('a' + random() % 26));
            }
            break;
        case 2:
            text.push_back(random() % 2 == 0 ? ' ' : '7');
            break;
        default:
            text.push_back('\n');
        }
    }
    text.resize(size);
    return text;
}

void expectAgreementOnTheTable(const char* scan) {
    std::mt19937 random(20261222);
    for (int round = 0; round < 2000; ++round) {
        const std::size_t size = random() % (round % 2 == 0 ? 200 : 1500);
        const std::vector<std::uint8_t> text =
            round % 4 < 2 ? byteRuns(random, size) : longRuns(random, size);
        for (std::int32_t width : {1, 2, 3, 7, 15, 16, 17, 63, 64, 65, 127, 128, 300}) {
            Document doc = documentOf(text);
            sort_lines(doc, static_cast<std::int16_t>(width));
            const auto expected = testing::referenceLayout(text, width);
            ASSERT_TRUE(expected.has_value());
            ASSERT_EQ(startsOf(doc), *expected) << scan << " round " << round << " width " << width;
        }
    }
}

// The scan for the next byte below 0x80 is chosen at run time; each way it
// may take gives the same lines, whichever this machine would choose.
TEST(SortLines, EveryScanTheProcessorMayHaveAgrees) {
    const std::pair<LowByteScan, const char*> scans[] = {
        {LowByteScan::Bytewise, "byte by byte"},
        {LowByteScan::Sse2, "SSE2"},
        {LowByteScan::Avx2, "AVX2"},
    };
    int run = 0;
    for (const auto& [scan, name] : scans) {
        if (!useLowByteScan(scan)) {
            std::cout << "[ NOTE     ] no " << name << " scan on this machine or build\n";
            continue;
        }
        ++run;
        expectAgreementOnTheTable(name);
    }
    useLowByteScan(LowByteScan::Best);
    EXPECT_GE(run, 1);
}

TEST(SortLines, AgreesWithTheStepByStepLayout) {
    std::mt19937 random(20261222);
    for (int round = 0; round < 2000; ++round) {
        const std::size_t size = random() % (round % 2 == 0 ? 200 : 1500);
        const std::vector<std::uint8_t> text =
            round % 4 < 2 ? byteRuns(random, size) : longRuns(random, size);
        for (std::int32_t width : {1,  2,  3,  4,  5,  6,  7,  8,   9,   10,  11,  12,  15,
                                   16, 17, 40, 63, 64, 65, 92, 100, 125, 126, 127, 128, 300}) {
            Document doc = documentOf(text);
            sort_lines(doc, static_cast<std::int16_t>(width));
            const auto expected = testing::referenceLayout(text, width);
            ASSERT_TRUE(expected.has_value());
            ASSERT_EQ(startsOf(doc), *expected) << "round " << round << " width " << width;
        }
    }
}

// A long text without the line limit is laid out in pieces on several
// threads; the pieces meet at LFs that stand alone, never at an LF that is
// the second byte of a pair, and the line starts are those of one pass.
TEST(SortLines, PiecesGiveTheLinesOfOnePass) {
    const std::uint8_t alphabet[] = {'a', ' ', '\n', 0xB0, 0xA1, 0x81, '\n', '\n'};
    std::mt19937 random(20261224);
    std::vector<std::uint8_t> text(300'000);
    std::uint8_t byte = 0;
    for (auto& at : text) {
        if (random() % 3 == 0) {
            byte = alphabet[random() % sizeof alphabet];
        }
        at = byte;
    }
    for (const std::int32_t width : {1, 7, 92, 126, 127, 300}) {
        Document whole = documentOf(text);
        whole.LineTable.setLimited(false);
        sort_lines(whole, static_cast<std::int16_t>(width), 1);
        // The starts handed out as they are found, kept in no table.
        std::vector<std::int32_t> handed;
        ForEachLineStart(whole, static_cast<std::int16_t>(width),
                         [&handed](const std::int32_t* starts, std::size_t count) {
                             handed.insert(handed.end(), starts, starts + count);
                         });
        ASSERT_EQ(handed, startsOf(whole)) << "width " << width;
        for (const int pieces : {2, 3, 16, 1000}) {
            Document cut = documentOf(text);
            cut.LineTable.setLimited(false);
            sort_lines(cut, static_cast<std::int16_t>(width), pieces);
            ASSERT_EQ(startsOf(cut), startsOf(whole)) << "width " << width << " in " << pieces;
        }
    }
}

// A text laid out as it arrives, in steps of any size, has the lines of the
// whole text laid out at once: no line is handed over before the bytes that
// decide it have come, and none twice.
TEST(LayoutInParts, GivesTheLinesOfTheWholeTextHoweverItArrives) {
    std::mt19937 random(20261226);
    for (int round = 0; round < 150; ++round) {
        const std::size_t size = random() % 4000;
        const std::vector<std::uint8_t> text =
            round % 2 == 0 ? byteRuns(random, size) : longRuns(random, size);
        for (const std::int32_t width : {1, 2, 7, 64, 127, 300}) {
            Document whole = documentOf(text);
            whole.LineTable.setLimited(false);
            sort_lines(whole, static_cast<std::int16_t>(width));
            LayoutInParts parts(static_cast<std::int16_t>(width));
            std::vector<std::int32_t> lines;
            const std::size_t most = round % 10 == 0 ? 1 : 1 + random() % 900;
            for (std::size_t arrived = 0; arrived < size;) {
                arrived = std::min(size, arrived + 1 + random() % most);
                parts.advance(text.data(), static_cast<std::int32_t>(arrived), false, lines);
                ASSERT_LE(lines.size(), startsOf(whole).size());
            }
            parts.advance(text.data(), static_cast<std::int32_t>(size), true, lines);
            ASSERT_EQ(lines, startsOf(whole)) << "round " << round << " width " << width;
        }
    }
}

TEST(LayoutInParts, ZeroWidthFailsAsTheWholeLayoutDoes) {
    const std::vector<std::uint8_t> text(10, 'a');
    LayoutInParts parts(0);
    std::vector<std::int32_t> lines;
    EXPECT_THROW(parts.advance(text.data(), 10, true, lines), RunTimeError);
}

} // namespace
} // namespace tessavue
