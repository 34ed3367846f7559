// SPDX-License-Identifier: GPL-3.0-or-later
// tessavue-render's encodings, run as a program: --detect, --to-gb2312 and
// --encoding before the layout.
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

testing::ProgramResult render(const std::vector<std::string>& args) {
    return runProgram(TESSAVUE_RENDER, args);
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// "这是中文。" in each encoding, written by hand from the standards' tables.
const std::string Gb2312Text = "\xD5\xE2\xCA\xC7\xD6\xD0\xCE\xC4\xA1\xA3\n";
const std::string Utf8Text = "这是中文。\n";
const std::string Utf16Text =
    std::string("\xFF\xFE\xD9\x8F\x2F\x66\x2D\x4E\x87\x65\x02\x30\n\0", 14);

TEST(RenderEncoding, DetectsAndConvertsEveryEncoding) {
    testing::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        const char* detected;
    };
    const Case cases[] = {
        {"gb.txt", Gb2312Text, "GB2312"},
        {"utf8.txt", Utf8Text, "UTF-8"},
        {"utf16.txt", Utf16Text, "UTF-16"},
    };
    for (const Case& c : cases) {
        const std::string file = dir.write(c.name, c.bytes).string();
        const auto detected = render({"--detect", file});
        EXPECT_EQ(detected.status, 0) << detected.err;
        EXPECT_EQ(detected.out, std::string(c.detected) + "\n");

        const auto out = dir.file(std::string(c.name) + ".gb");
        const auto converted = render({"--encoding", "auto", "--to-gb2312", out.string(), file});
        EXPECT_EQ(converted.status, 0) << converted.err;
        EXPECT_EQ(contents(out), Gb2312Text) << c.name;
    }
    // Without --encoding the bytes are taken as they are.
    const std::string utf8 = dir.file("utf8.txt").string();
    EXPECT_EQ(render({"--to-gb2312", dir.file("same").string(), utf8}).status, 0);
    EXPECT_EQ(contents(dir.file("same")), Utf8Text);
}

TEST(RenderEncoding, TheLayoutIsOfTheConvertedText) {
    testing::TempDir dir;
    const std::string file = dir.write("utf8.txt", Utf8Text + Utf8Text).string();
    // As GB2312 text of 11 bytes a line. As bytes, the last byte of 。 leads
    // a pair that takes the line end with it, so the text is one line.
    EXPECT_EQ(render({"--lines", "--encoding", "UTF-8", file}).out, "0\n11\n");
    EXPECT_EQ(render({"--lines", file}).out, "0\n");
}

TEST(RenderEncoding, MissingCharactersAreCountedAndBadNamesRefused) {
    testing::TempDir dir;
    const std::string file = dir.write("emoji.txt", "a\xF0\x9F\x98\x80").string();
    const auto out = dir.file("out.gb");
    const auto converted = render({"--encoding", "utf-8", "--to-gb2312", out.string(), file});
    EXPECT_EQ(converted.status, 0);
    EXPECT_EQ(contents(out), "a\xA1\xFE");
    EXPECT_EQ(converted.err, "1 characters that GB2312 lacks were written as 〓\n");

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--encoding", "latin1", "--lines", file},
          {"--detect", "--lines", file},
          {"--to-gb2312"}}) {
        const auto refused = render(args);
        EXPECT_EQ(refused.status, 2) << args[0];
        EXPECT_NE(refused.err.find("usage:"), std::string::npos);
    }
    const auto unwritable =
        render({"--to-gb2312", (dir.file("no-folder") / "out.gb").string(), file});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("cannot write "), std::string::npos) << unwritable.err;
}

} // namespace
} // namespace tessavue
