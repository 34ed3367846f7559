// SPDX-License-Identifier: GPL-3.0-or-later
// tessavue-render --chapters, run as a program: the listing's form, a
// converted text's offsets, the reader's pattern and its refusal.
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <string>

namespace tessavue {
namespace {

using testing::runProgram;

// 序章, 第一章 山 and 第二章 in GB2312, each after a blank line, and prose
// between them.
const std::string Novel = "\xD0\xF2\xD5\xC2\n\n"
                          "\xB5\xDA\xD2\xBB\xD5\xC2 \xC9\xBD\r\n\nabc\n\n"
                          "  \xB5\xDA\xB6\xFE\xD5\xC2\n";

TEST(RenderChapters, ListsTheChaptersWithOffsetsLevelsTitlesAndOddities) {
    testing::TempDir dir;
    const std::string file = dir.write("novel.txt", Novel).string();
    const auto listed = runProgram(TESSAVUE_RENDER, {"--chapters", file});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, "# 第N章: 3 chapters, 3 with oddities\n"
                          "0\t2\t序章\tshort\n"
                          "6\t2\t第一章 山\tshort\n"
                          "23\t2\t第二章\tshort\n");

    // The same text in UTF-8: offsets in the text as held, after conversion.
    const std::string utf8 =
        dir.write("novel.utf8", "序章\n\n第一章 山\r\n\nabc\n\n  第二章\n").string();
    const auto converted = runProgram(TESSAVUE_RENDER, {"--encoding", "UTF-8", "--chapters", utf8});
    EXPECT_EQ(converted.out, listed.out) << converted.err;

    // Titles keep the characters GB2312 lacks, as the file writes them.
    const std::string kept = dir.write("kept.utf8", "第一章 劒\n\nabc\n\n第二章 萬里\n").string();
    const auto own = runProgram(TESSAVUE_RENDER, {"--encoding", "UTF-8", "--chapters", kept});
    EXPECT_NE(own.out.find("\t第一章 劒\t"), std::string::npos) << own.out;
    EXPECT_NE(own.out.find("\t第二章 萬里\t"), std::string::npos) << own.out;

    const auto none =
        runProgram(TESSAVUE_RENDER, {"--chapters", dir.write("plain", "abc\n").string()});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "# no chapters\n");
}

TEST(RenderChapters, TheReadersPatternAndItsRefusal) {
    testing::TempDir dir;
    const std::string file = dir.write("novel.txt", Novel).string();
    const auto own =
        runProgram(TESSAVUE_RENDER, {"--chapter-pattern", "^第.章", "--chapters", file});
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(own.out, "# Custom Pattern: 2 chapters, 2 with oddities\n"
                       "6\t2\t第一章 山\tshort\n"
                       "23\t2\t第二章\tshort\n");

    const auto refused =
        runProgram(TESSAVUE_RENDER, {"--chapter-pattern", "第(", "--chapters", file});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "tessavue-render: --chapter-pattern: missing closing parenthesis at offset 4\n");

    // A pattern that takes too long on a line: refused at once, exit 1.
    std::string costly;
    for (int i = 0; i < 1000; ++i) {
        costly += std::string(39, 'a') + "b\n";
    }
    const std::string slow = dir.write("costly.txt", costly).string();
    const auto tooLong =
        runProgram(TESSAVUE_RENDER, {"--chapter-pattern", "(a+)+$", "--chapters", slow});
    EXPECT_EQ(tooLong.status, 1);
    EXPECT_EQ(tooLong.err, "tessavue-render: " + slow +
                               ": The chapter pattern takes too long to match a line: a simpler "
                               "one will do\n");

    // The rule's volumes by a pattern of their own.
    const auto withVolumes =
        runProgram(TESSAVUE_RENDER,
                   {"--chapter-pattern", "^第.章", "--volume-pattern", "^序", "--chapters", file});
    EXPECT_EQ(withVolumes.status, 0) << withVolumes.err;
    EXPECT_NE(withVolumes.out.find("\t1\t序章\t"), std::string::npos) << withVolumes.out;
}

} // namespace
} // namespace tessavue
