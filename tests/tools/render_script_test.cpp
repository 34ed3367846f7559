// SPDX-License-Identifier: GPL-3.0-or-later
// tessavue-render --script, run as a program: the text written as UTF-8 in
// the script asked for, chapters' titles in it at the text's own offsets,
// and the refusals.
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace tessavue {
namespace {

using testing::runProgram;

// Binary mode and a plain byte copy let the tests compare exact output, line ends included. A file
// that cannot be opened reads as an empty string, so an output that was never written shows up as
// a mismatch, not an exception.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// 第一章 头发 / 他的头发很长，后来。/ 第二章 皇后, in GB2312.
const std::string Simplified = "\xB5\xDA\xD2\xBB\xD5\xC2 \xCD\xB7\xB7\xA2\n"
                               "\xCB\xFB\xB5\xC4\xCD\xB7\xB7\xA2\xBA\xDC\xB3\xA4\xA3\xAC"
                               "\xBA\xF3\xC0\xB4\xA1\xA3\n"
                               "\xB5\xDA\xB6\xFE\xD5\xC2 \xBB\xCA\xBA\xF3\n";

// 发 and 后 each stand for more than one traditional character, so the expected texts show whether
// conversion looks at the word: 后来 becomes 後來, while 皇后 keeps its 后.
TEST(RenderScript, WritesTheTextAndTheTitlesInTheScriptAskedFor) {
    testing::TempDir dir;
    const std::string file = dir.write("s.txt", Simplified).string();
    // The odd capitals are deliberate: "asWritten" here and "simplified" further down must be
    // accepted although the program's own refusal spells them AsWritten and Simplified. For a text
    // already simplified, both leave the wording unchanged.
    const struct {
        const char* script;
        const char* text;
    } cases[] = {
        {"Traditional", "第一章 頭髮\n他的頭髮很長，後來。\n第二章 皇后\n"},
        {"asWritten", "第一章 头发\n他的头发很长，后来。\n第二章 皇后\n"},
        {"Simplified", "第一章 头发\n他的头发很长，后来。\n第二章 皇后\n"},
    };
    for (const auto& c : cases) {
        // Every case writes to the same path, so the second and third runs also cover replacing an
        // existing regular file.
        const auto out = dir.file("out.txt");
        const auto written =
            runProgram(TESSAVUE_RENDER, {"--script", c.script, "--to-utf8", out.string(), file});
        EXPECT_EQ(written.status, 0) << written.err;
        EXPECT_EQ(contents(out), c.text) << c.script;
    }
    // A traditional text, read from UTF-8, shown simplified.
    const std::string traditional =
        dir.write("t.txt", "第一章 頭髮\n\n於是乾淨，乾坤。\n\n第二章 萬里\n").string();
    // The way back has the same trap: 乾淨 becomes 干净, but 乾坤 keeps 乾. The empty lines must survive
    // too.
    const auto out = dir.file("back.txt");
    const auto back = runProgram(TESSAVUE_RENDER, {"--encoding", "utf-8", "--script", "simplified",
                                                   "--to-utf8", out.string(), traditional});
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(contents(out), "第一章 头发\n\n于是干净，乾坤。\n\n第二章 万里\n");

    const auto chapters =
        runProgram(TESSAVUE_RENDER, {"--script", "Traditional", "--chapters", file});
    EXPECT_EQ(chapters.status, 0) << chapters.err;
    // Offsets count the GB2312 bytes of the input, not the UTF-8 bytes printed. The first line
    // takes 6 + 1 + 4 + 1 = 12 bytes and the second 20 + 1 = 21, so the second title starts at 33.
    EXPECT_EQ(chapters.out, "# 第N章: 2 chapters, 2 with oddities\n"
                            "0\t2\t第一章 頭髮\tshort\n"
                            "33\t2\t第二章 皇后\tshort\n");
}

TEST(RenderScript, AnUnknownScriptAndPagesWithoutTheUnicodeFileAreRefused) {
    testing::TempDir dir;
    const std::string file = dir.write("s.txt", Simplified).string();
    const auto unknown = runProgram(TESSAVUE_RENDER, {"--script", "Cyrillic", "--lines", file});
    // A bad option value ends with status 2, whereas a failure while doing the work, such as the
    // missing glyph file below, ends with 1.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--script needs AsWritten, Simplified, Traditional, Taiwan or "
                               "HongKong"),
              std::string::npos)
        << unknown.err;
    // Glyph files without cclibu.16.
    dir.write("cclib.16", std::string(7426 * 32, '\0'));
    // Both files have the full length of 7426 records of 32 bytes, so the absent cclibu.16 is what
    // stops the run.
    dir.write("cclibf.16", std::string(7426 * 32, '\0'));
    const auto page =
        runProgram(TESSAVUE_RENDER, {"--font-dir", dir.path().string(), "--script", "Traditional",
                                     "-o", dir.file("p.png").string(), file});
    EXPECT_EQ(page.status, 1);
    EXPECT_NE(page.err.find("cclibu.16: --script draws with it"), std::string::npos) << page.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("p.png")));
}

TEST(RenderSentences, PrintsEachSentenceWithItsOffsetInTheScriptShown) {
    testing::TempDir dir;
    // A traditional text: its own characters (髮, 萬, 說) as written.
    const std::string file =
        dir.write("t.txt", "第一章 頭髮\n他說：「萬里長城。」然後\n走了！𠀀abc\n").string();
    const auto written = runProgram(TESSAVUE_RENDER, {"--encoding", "utf-8", "--sentences", file});
    EXPECT_EQ(written.status, 0) << written.err;
    // Chinese characters and their punctuation count two here and ASCII one, although the input is
    // UTF-8: the quoted sentence starts at 12, its 10 characters take 20, so 然後 follows at 32. The
    // closing 」 stays with its sentence, and a line end closes a sentence that has no full stop.
    EXPECT_EQ(written.out, "0\t第一章 頭髮\n12\t他說：「萬里長城。」\n32\t然後\n37\t走了！\n"
                           "43\t𠀀abc\n");
    const auto simplified = runProgram(
        TESSAVUE_RENDER, {"--encoding", "utf-8", "--script", "Simplified", "--sentences", file});
    EXPECT_EQ(simplified.status, 0) << simplified.err;
    // The offset is still 12 after conversion, so positions found in one script hold in the other.
    EXPECT_NE(simplified.out.find("12\t他说：「万里长城。」\n"), std::string::npos)
        << simplified.out;
}

} // namespace
} // namespace tessavue
