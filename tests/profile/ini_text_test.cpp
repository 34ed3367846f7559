// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/ini_text.h"
#include "profile/profile_integer.h"
#include "profile/profile_path.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tessavue {
namespace {

// One lookup in a small profile text. The optional value keeps a missing key (nullopt) apart from
// a key that is present with nothing after its equals sign ("").
struct ReadCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> value;
};

// Sections of the same name are not merged: with B only in the second [Page], the lookup stops at
// the first and finds nothing. Quotes go after the blanks are trimmed, and one pair at most:
// ""12"" becomes "12" with its inner quotes left.
TEST(IniText, ReadsAsTheClassicProfileFunctionsDo) {
    const std::vector<ReadCase> cases = {
        {"names trimmed, any case", " [ page ] \n  numc_LINE  =  50  \n", "Page", "NumC_Line",
         "50"},
        {"first section wins", "[Page]\nA=1\n[Page]\nB=2\n", "Page", "B", std::nullopt},
        {"first key wins", "[Page]\nA=1\na=2\n", "Page", "A", "1"},
        {"one pair of quotes removed", "[P]\nA= \"\"12\"\" \n", "P", "A", "\"12\""},
        {"single quotes too", "[P]\nA='x y'\n", "P", "A", "x y"},
        {"an unmatched quote stays", "[P]\nA=\"x\n", "P", "A", "\"x"},
        {"a comment never matches", "[P]\n ;A=1\nA=2\n", "P", "A", "2"},
        {"a line without = never matches", "[P]\nA\nA=3\n", "P", "A", "3"},
        {"CR line ends", "[P]\rA=4\r", "P", "A", "4"},
        {"CRLF line ends", "[P]\r\nA=5\r\n", "P", "A", "5"},
        {"no line end at all", "[P]\nA=6", "P", "A", "6"},
        {"empty value", "[P]\nA=\n", "P", "A", ""},
        {"= inside the value", "[P]\nA=b=c\n", "P", "A", "b=c"},
        {"a key before any section", "A=1\n[P]\n", "P", "A", std::nullopt},
        {"a key of another section", "[Font]\nA=1\n[P]\n", "P", "A", std::nullopt},
        {"header without ]", "[P\nA=7\n", "P", "A", "7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IniText(c.text).value(c.section, c.key), c.value) << c.name;
    }
}

// The before and after fields hold the whole text, so a changed blank, comment or line end
// anywhere fails the case, not just a wrong value.
struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

// A new key goes behind the last key of its section, ahead of closing blank lines and comments; a
// new section follows a blank line unless the text is empty. Line ends follow the text, except
// where a lone CR would meet an LF and the two would read as one line end. So B=2 placed before an
// empty LF line ends in CRLF, which keeps that empty line a line of its own.
TEST(IniText, WritesOnlyWhatItSets) {
    const std::vector<WriteCase> cases = {
        {"empty text", "", "Page", "A", "1", "[Page]\nA=1\n"},
        {"in place, spelling and blanks kept", "[page]\r\n a = 92\r\n;c\r\n", "Page", "A", "100",
         "[page]\r\n a = 100\r\n;c\r\n"},
        {"new key before the blank line", "[Page]\nA=1\n\n[Font]\nF=1\n", "Page", "B", "2",
         "[Page]\nA=1\nB=2\n\n[Font]\nF=1\n"},
        {"new key before a closing comment", "[Page]\nA=1\n; fonts\n[Font]\n", "Page", "B", "2",
         "[Page]\nA=1\nB=2\n; fonts\n[Font]\n"},
        {"new key in an empty section", "[Page]\n[Font]\n", "Page", "B", "2",
         "[Page]\nB=2\n[Font]\n"},
        {"new section, CRLF kept", "[Font]\r\nF=1\r\n", "Page", "A", "1",
         "[Font]\r\nF=1\r\n\r\n[Page]\r\nA=1\r\n"},
        {"new section, CR kept", "x\r", "Page", "A", "1", "x\r\r[Page]\rA=1\r"},
        {"CR before an empty LF line", "[P]\rA=1\n\n[Q]\n", "P", "B", "2",
         "[P]\rA=1\nB=2\r\n\n[Q]\n"},
        {"new section after a CR line in LF text", "[Q]\nx\r", "P", "A", "1",
         "[Q]\nx\r\r\n[P]\nA=1\n"},
        {"unterminated last line", "[Page]\nA=1", "Page", "B", "2", "[Page]\nA=1\nB=2\n"},
        {"first of duplicates", "[Page]\nA=1\n[PAGE]\nA=2\n", "Page", "A", "3",
         "[Page]\nA=3\n[PAGE]\nA=2\n"},
        {"quoted value replaced", "[P]\nA=\"5\"\n", "P", "A", "6", "[P]\nA=6\n"},
        {"other bytes untouched", "\xB0\xA1=\xFF\n[P]\n", "P", "A", "1",
         "\xB0\xA1=\xFF\n[P]\nA=1\n"},
        // An editor's byte order mark: the first section is found behind it,
        // never written twice, and the mark stays.
        {"byte order mark, first section", "\xEF\xBB\xBF[Colours]\nF=1\n", "Colours", "F", "2",
         "\xEF\xBB\xBF[Colours]\nF=2\n"},
        {"byte order mark, new section", "\xEF\xBB\xBF[Colours]\r\nF=1\r\n", "Page", "A", "1",
         "\xEF\xBB\xBF[Colours]\r\nF=1\r\n\r\n[Page]\r\nA=1\r\n"},
    };
    for (const auto& c : cases) {
        IniText ini(c.before);
        ini.setValue(c.section, c.key, c.value);
        EXPECT_EQ(ini.bytes(), c.after) << c.name;
        // Parsing the result afresh catches a value that was written where a later lookup would
        // not find it, such as under a second section of the same name.
        EXPECT_EQ(IniText(ini.bytes()).value(c.section, c.key), c.value) << c.name;
    }
}

// The sample mixes CRLF, CR and LF, and has an entry with an empty name and a last line without an
// end, so any tidying up while parsing would show.
TEST(IniText, KeepsTheBytesItDoesNotChange) {
    const std::string text = "; c\r\n[A]\r\nx\ry=1\n\n[B]\r\n = \r\nlast";
    EXPECT_EQ(IniText(text).bytes(), text);
    EXPECT_EQ(IniText("\xEF\xBB\xBF" + text).bytes(), "\xEF\xBB\xBF" + text);
    EXPECT_EQ(IniText("\xEF\xBB\xBF[A]\nk=v\n").value("A", "k"), "v");
}

// A section's keys in order, the first of those spelled alike in any case,
// also among many thousands of keys.
TEST(IniText, EntriesKeepTheFirstOfEachName) {
    // K=2 and k=4 repeat the first k in another case or the same one, ;k=0 is a comment and k=5
    // belongs to [T], which leaves k=1 and b=3. The object is named because the entries are string
    // views and it should outlive them.
    const IniText small("[S]\nk=1\n;k=0\nK=2\n b = 3\nk=4\n[T]\nk=5\n");
    const std::vector<std::pair<std::string_view, std::string_view>> expected = {{"k", "1"},
                                                                                 {"b", "3"}};
    EXPECT_EQ(small.entries("s"), expected);
    std::string text = "[Many]\n";
    // The first 5000 names come twice: key3 is written with 3 and again with 15003, and the first
    // must win. That leaves 15000 entries, each at the index of its own number.
    for (int i = 0; i < 20000; ++i) {
        text += "key" + std::to_string(i % 15000) + "=" + std::to_string(i) + "\n";
    }
    const IniText many(text);
    const auto entries = many.entries("Many");
    ASSERT_EQ(entries.size(), 15000u);
    EXPECT_EQ(entries[14999], (std::pair<std::string_view, std::string_view>{"key14999", "14999"}));
    EXPECT_EQ(entries[3], (std::pair<std::string_view, std::string_view>{"key3", "3"}));
}

// None of the valid texts gives -9, so that result always means the default was taken. Hex may
// fill all 32 bits and wraps into the sign, so $FFFFFFFF is -1, while decimal 2147483648 is
// already out of range. Blanks are not trimmed here: "5 " is refused.
TEST(ProfileInteger, SignDecimalOrHexElseTheDefault) {
    const std::vector<std::pair<const char*, std::int32_t>> cases = {
        {"92", 92},
        {"+7", 7},
        {"-5", -5},
        {"007", 7},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$ff", 255},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", -9},
        {"$100000000", -9},
        {"", -9},
        {"12abc", -9},
        {"0x", -9},
        {"$", -9},
        {"-", -9},
        {"1.5", -9},
        {"--1", -9},
        {"+-1", -9},
        {"0x-1", -9},
        {"1e3", -9},
        {"5 ", -9},
        {"0x+1", -9},
        {"x1", -9},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(profileInteger(text, -9), value) << '"' << text << '"';
    }
}

// An XDG folder counts only if it is absolute; an unset, empty or relative one falls back to
// .config under the home folder. A slash at the end of either is not doubled.
TEST(ProfilePath, InTheUsersSettingsFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* path;
    };
    const std::vector<Case> cases = {
        {"/x/cfg", "/home/u", "/x/cfg/Tessavue.ini"},
        {"/x/cfg/", "/home/u", "/x/cfg/Tessavue.ini"},
        {nullptr, "/home/u", "/home/u/.config/Tessavue.ini"},
        {"", "/home/u/", "/home/u/.config/Tessavue.ini"},
        {"relative/cfg", "/home/u", "/home/u/.config/Tessavue.ini"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProfilePath(c.xdg, c.home), c.path) << (c.xdg ? c.xdg : "(unset)");
    }
    // With neither folder given the path must still be absolute; only its start and end are
    // checked, not the home folder chosen.
    EXPECT_TRUE(ProfilePath(nullptr, "").ends_with("/.config/Tessavue.ini"));
    EXPECT_EQ(ProfilePath(nullptr, "").front(), '/');
}

} // namespace
} // namespace tessavue
