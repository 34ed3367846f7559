// SPDX-License-Identifier: GPL-3.0-or-later
// Searching the text: matches start on characters only, match case, wrap.
#include "text/characters.h"
#include "text/document.h"
#include "text/find.h"
#include "text/layout.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tessavue {
namespace {

// Checks searching in a text of single bytes and pairs, where a match may begin on a character
// only and never on a pair's second byte. laidOut copies the bytes into a Document and breaks it
// into lines with sort_lines; the searches then run on that document, with a narrow width so that
// matches also cross line breaks. Fixed cases come first, then random texts whose results are
// compared with a plain loop or with one search per needle.
Document laidOut(const std::string& bytes, std::int16_t width = 10) {
    Document doc;
    doc.TextSize = static_cast<std::int32_t>(bytes.size());
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(bytes.size());
    std::memcpy(doc.TextBuffer.get(), bytes.data(), bytes.size());
    doc.LineTable.setLimited(false);
    sort_lines(doc, width);
    return doc;
}

// The eight bytes are D6 D0, 81 41, 41, 0A and B0 A1. The two 41s tell it: the first is a second
// byte and no start, the next is the letter A. The literal is split so that the escape \x81 does
// not take in the A.
TEST(CharStart, PairsSecondBytesAreNeverStarts) {
    // 中 D6D0, then a byte pair whose second byte is 'A', then "A".
    const Document doc = laidOut("\xD6\xD0\x81"
                                 "AA\n\xB0\xA1",
                                 4);
    const bool expected[] = {true, false, true, false, true, true, true, false};
    for (std::int32_t pos = 0; pos < doc.TextSize; ++pos) {
        EXPECT_EQ(IsCharStart(doc, pos), expected[pos]) << pos;
    }
    EXPECT_FALSE(IsCharStart(doc, doc.TextSize));
}

// In B0A1 B0A1 20 A1B0 the bytes A1 B0 stand at 1 and at 5. Position 1 is a second byte, so 5 is
// the answer; without the last pair there is none, even after wrapping.
TEST(Find, Cases) {
    struct Case {
        const char* name;
        std::string text;
        std::string needle;
        bool matchCase;
        // Forward, a match may begin at start itself; backward, it must begin before it. From 5 in
        // "x1 x2 x3" the way back gives 3, and from 0 it goes round to the end.
        std::int32_t start;
        bool forward;
        std::int32_t found; // -1: none
        bool wrapped;
    };
    // 啊 B0A1, 阿 B0A2; "\xA1\xB0" is the bytes across 啊啊's boundary.
    const Case cases[] = {
        {"ascii", "find the word here", "word", true, 0, true, 9, false},
        {"chinese", "ab\xB0\xA1\xB0\xA2 cd", "\xB0\xA2", true, 0, true, 4, false},
        {"across a boundary is skipped", "\xB0\xA1\xB0\xA1 \xA1\xB0", "\xA1\xB0", true, 0, true, 5,
         false},
        {"across a boundary only: none", "\xB0\xA1\xB0\xA1", "\xA1\xB0", true, 0, true, -1, false},
        {"trail byte that looks like ASCII",
         "\x81"
         "A A",
         "A", true, 0, true, 3, false},
        {"wraps to the top", "word and more", "word", true, 3, true, 0, true},
        {"back from the start wraps to the end", "ab word", "word", true, 0, false, 3, true},
        {"back finds the one before", "x1 x2 x3", "x", true, 5, false, 3, false},
        {"not found", "nothing to see", "zebra", true, 0, true, -1, false},
        {"case matters", "Word word", "word", true, 0, true, 5, false},
        {"case ignored", "Word word", "WORD", false, 1, true, 5, false},
        {"case ignored wraps", "Word word", "wORD", false, 6, true, 0, true},
        {"folded, a trail byte is still skipped",
         "\x81"
         "A a",
         "A", false, 0, true, 3, false},
        {"a needle longer than the text", "ab", "abc", true, 0, true, -1, false},
        {"empty needle", "ab", "", true, 0, true, -1, false},
        {"across a line break of the layout", "aaaaaaaaaaword", "aword", true, 0, true, 9, false},
    };
    for (const Case& c : cases) {
        const Document doc = laidOut(c.text);
        const auto found = FindNext(doc, TextSearch{c.needle, c.matchCase}, c.start, c.forward);
        // No match is an empty optional, so the case ends here, before the range is read.
        if (c.found < 0) {
            EXPECT_FALSE(found) << c.name;
            continue;
        }
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(found->range.begin, c.found) << c.name;
        // The end is one past the last byte, so it can serve as the start of the next search.
        EXPECT_EQ(found->range.end, c.found + static_cast<std::int32_t>(c.needle.size())) << c.name;
        EXPECT_EQ(found->wrapped, c.wrapped) << c.name;
    }
}

// Matches stand at 1, 5, 9 and 12. Going on from the end of one match gives the next without
// finding the same one again.
TEST(Find, StepsThroughEveryMatchBothWays) {
    const Document doc = laidOut("a\xB0\xA1 b\xB0\xA1 c\xB0\xA1\n\xB0\xA1", 6);
    const TextSearch search{"\xB0\xA1", true};
    const std::int32_t starts[] = {1, 5, 9, 12};
    std::int32_t at = 0;
    for (const std::int32_t expected : starts) {
        const auto found = FindNext(doc, search, at, true);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->range.begin, expected);
        at = found->range.end;
    }
    at = doc.TextSize;
    for (int i = 3; i >= 0; --i) {
        const auto found = FindNext(doc, search, at, false);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->range.begin, starts[i]);
        // Backward the begin is enough, as a match beginning right at the start position is not
        // taken: from 12 the answer is 9.
        at = found->range.begin;
    }
}

// Every search against a plain reading of the rule, on texts longer than
// the blocks the search folds and reverses, so that matches across their
// edges count: a random needle (often cut from the text itself), either
// case, either way, from random places.
TEST(Find, AgreesWithAPlainReadingAcrossBlocks) {
    std::mt19937 random(20261226);
    // Few different bytes make matches and near misses common. B0, A1 and C1 form pairs with
    // whatever follows, letters and line breaks included, so the same letter is now a character
    // and now a second byte.
    const char alphabet[] = {'a', 'A', 'b', 'B', ' ', '\n', '\xB0', '\xA1', '\xC1'};
    for (int round = 0; round < 12; ++round) {
        std::string text(60000 + random() % 150000, 'a');
        char byte = 'a';
        for (char& c : text) {
            // Three times in four the last byte is repeated, which gives runs where a needle
            // matches at overlapping places.
            if (random() % 4 == 0) {
                byte = alphabet[random() % sizeof alphabet];
            }
            c = byte;
        }
        const Document doc = laidOut(text, 40);
        std::vector<bool> starts(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            starts[i] = true;
            // Marks a byte as a start and steps over the one that follows a high byte. A high byte
            // at the very end has nothing to step over and is a start itself.
            if (static_cast<std::uint8_t>(text[i]) >= 0x80 && i + 1 < text.size()) {
                ++i;
            }
        }
        // Only A to Z change. Bytes from 80 up fall outside that range whether char is signed or
        // not, so pairs stay as they are.
        const auto fold = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        for (int query = 0; query < 20; ++query) {
            std::string needle;
            if (query % 2 == 0) {
                // Taken from the text so that a match is likely. Stopping 8 bytes short leaves
                // room for the longest needle, 7 bytes; it may begin with a second byte.
                const std::size_t at = random() % (text.size() - 8);
                needle = text.substr(at, 1 + random() % 7);
            } else {
                for (std::size_t n = 1 + random() % 4; n > 0; --n) {
                    needle += alphabet[random() % sizeof alphabet];
                }
            }
            const bool matchCase = random() % 2 == 0;
            const auto from = static_cast<std::int32_t>(random() % text.size());
            // Lies between from and the text's size, both included. When it equals from the range
            // is empty, and both searches must find nothing.
            const auto to = static_cast<std::int32_t>(from + random() % (text.size() - from + 1));
            const auto matchesAt = [&](std::size_t pos) {
                // The range limits only where a match begins. Its bytes may run past to, but not
                // past the end of the text.
                if (!starts[pos] || pos + needle.size() > text.size()) {
                    return false;
                }
                for (std::size_t i = 0; i < needle.size(); ++i) {
                    const char a = text[pos + i];
                    const char b = needle[i];
                    if (matchCase ? a != b : fold(a) != fold(b)) {
                        return false;
                    }
                }
                return true;
            };
            std::optional<std::int32_t> first;
            std::optional<std::int32_t> last;
            for (std::int32_t pos = from; pos < to; ++pos) {
                if (matchesAt(static_cast<std::size_t>(pos))) {
                    // The first place is kept once set, while last moves on with each match, so
                    // one pass gives the answer for both directions.
                    first = first.value_or(pos);
                    last = pos;
                }
            }
            const TextSearch search{needle, matchCase};
            ASSERT_EQ(FindForward(doc, search, from, to), first) << round << " " << query;
            ASSERT_EQ(FindBackward(doc, search, from, to), last) << round << " " << query;
        }
    }
}

} // namespace
} // namespace tessavue

namespace tessavue {
namespace {

// The ways of writing a query searched for at once find what searching for
// each in turn and taking the nearest finds: every start, both ways, texts
// of a few pairs and bytes whose pairs fall across blocks and line ends.
TEST(FindNextOfAny, OnePassFindsTheNearestOfEveryNeedle) {
    std::mt19937 random(29);
    // The single B0 takes the next piece's first byte as its second, so the pairs after it are
    // read out of step and their bytes match where no character starts.
    const std::vector<std::string> pieces = {"\xB0\xA1", "\xB0\xA2", "\xC1\xAA", "a",
                                             "\n",       "\xA1\xA1", "\xB0"};
    for (int round = 0; round < 40; ++round) {
        std::string text;
        const auto length = 1 + random() % 300;
        while (text.size() < length) {
            text += pieces[random() % pieces.size()];
        }
        const Document doc = laidOut(text);
        std::vector<std::string> needles;
        // Needles of one search share a length, 1 to 3 pairs or 2 to 6 bytes, so two that match at
        // one place are the same needle and the end is never in doubt.
        const std::size_t width = 1 + random() % 3;
        for (auto n = 1 + random() % 4; n > 0; --n) {
            std::string needle;
            while (needle.size() < 2 * width) {
                needle += pieces[random() % 3];
            }
            needles.push_back(needle.substr(0, 2 * width));
        }
        needles.push_back(needles.front()); // a needle twice changes nothing
        // The text's size is a start too: forward there is nothing left before wrapping, and
        // backward the whole text lies ahead.
        for (std::int32_t start = 0; start <= doc.TextSize; ++start) {
            for (const bool forward : {true, false}) {
                std::optional<FoundMatch> nearest;
                for (const std::string& needle : needles) {
                    const auto one = FindNext(doc, TextSearch{needle}, start, forward);
                    // The distance travelled, wrapping included. With 20 bytes and a start of 15,
                    // going forward, a match at 17 is 2 away and one at 3 is 8 away. Backward, a
                    // match at the start itself is a full round away.
                    const auto far = [&](const FoundMatch& m) {
                        const std::int64_t pos = m.range.begin;
                        return forward ? (pos >= start ? pos - start : doc.TextSize - start + pos)
                                       : (pos < start ? start - pos : start + doc.TextSize - pos);
                    };
                    if (one && (!nearest || far(*one) < far(*nearest))) {
                        nearest = one;
                    }
                }
                const auto any = FindNextOfAny(doc, needles, true, start, forward);
                // Must hold before the ranges are compared, as both optionals are read below.
                ASSERT_EQ(any.has_value(), nearest.has_value()) << round << " " << start;
                if (any) {
                    EXPECT_EQ(any->range.begin, nearest->range.begin) << round << " " << start;
                    EXPECT_EQ(any->range.end, nearest->range.end);
                    EXPECT_EQ(any->wrapped, nearest->wrapped) << round << " " << start;
                }
            }
        }
    }
}

} // namespace
} // namespace tessavue
