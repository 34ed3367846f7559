// SPDX-License-Identifier: GPL-3.0-or-later
// What tessavue-render writes, and what it never does: a text cut short
// written as if whole, a device or FIFO replaced by a plain file, a file of
// the user's removed, a read-only file replaced.
#include "support/other_user.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace tessavue {
namespace {

namespace fs = std::filesystem;
using testing::runProgram;

testing::ProgramResult render(const std::vector<std::string>& args) {
    return runProgram(TESSAVUE_RENDER, args);
}

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A text one byte larger than a text may hold, sparse: it takes no room,
// and nothing of it is read before it is refused.
TEST(RenderOutput, ATextLargerThanATextMayHoldIsRefusedBeforeAnythingIsWritten) {
    testing::TempDir dir;
    const fs::path big = dir.file("big.txt");
    { std::ofstream(big) << "a"; }
    fs::resize_file(big, std::uintmax_t{2147483648});
    const std::string file = big.string();
    const std::string refused =
        "tessavue-render: " + file +
        ": the text is larger than 2147483647 bytes, the most a text may hold\n";
    const fs::path out = dir.file("out.gb");
    const std::vector<std::vector<std::string>> cases = {
        {"--encoding", "auto", "--to-gb2312", file, file},
        {"--to-gb2312", out.string(), file},
        {"--script", "Traditional", "--to-utf8", out.string(), file},
        {"--lines", "--no-line-limit", file},
        {"-o", dir.file("page.png").string(), file},
        {"--pages", dir.file("pages").string(), file},
    };
    for (const auto& args : cases) {
        const auto result = render(args);
        EXPECT_EQ(result.status, 1) << args.front();
        EXPECT_EQ(result.out, "") << args.front();
        EXPECT_EQ(result.err, refused) << args.front();
    }
    EXPECT_EQ(fs::file_size(big), std::uintmax_t{2147483648}) << "the input is kept whole";
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(dir.file("page.png")));
}

// A FIFO, a folder or a device named as the output is refused by its kind
// and stays what it is; the files beside the output are the user's and
// stay too, whatever their names.
TEST(RenderOutput, OnlyAPlainFileIsReplacedAndNoOtherFileIsTouched) {
    testing::TempDir dir;
    const std::string text = dir.write("d.txt", "text\n").string();
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    struct Case {
        std::string out;
        std::string kind;
    };
    const Case cases[] = {
        {dir.file("fifo").string(), "a FIFO"},
        {dir.path().string(), "a folder"},
        {".", "a folder"},
        {"/dev/null", "a device"},
    };
    for (const Case& c : cases) {
        for (const char* mode : {"--to-gb2312", "--to-utf8"}) {
            const auto result = render({mode, c.out, text});
            EXPECT_EQ(result.status, 1) << c.out;
            EXPECT_EQ(result.err, "tessavue-render: " + c.out + ": cannot write it: it is " +
                                      c.kind + ", not a regular file\n");
        }
    }
    EXPECT_TRUE(fs::is_fifo(dir.file("fifo")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const std::vector<std::string> neighbours = {".notes.txt.1", ".notes.txt.042",
                                                 ".notes.txt.tmp-abcdef", ".notes.txt.bak"};
    for (const auto& name : neighbours) {
        dir.write(name, "mine");
        fs::last_write_time(dir.file(name),
                            fs::file_time_type::clock::now() - std::chrono::hours(24));
    }
    const fs::path notes = dir.file("notes.txt");
    const auto written = render({"--encoding", "utf-8", "--to-gb2312", notes.string(), text});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(contents(notes), "text\n");
    for (const auto& name : neighbours) {
        EXPECT_EQ(contents(dir.file(name)), "mine") << name;
    }
}

// As the profile's writer refuses a read-only profile, a read-only output
// is refused and kept; for root every file is writable, so the program
// runs as a user without root's rights.
TEST(RenderOutput, AReadOnlyOutputIsRefusedAndKept) {
    if (!testing::otherUserMayRun(TESSAVUE_RENDER)) {
        GTEST_SKIP() << "the user without root rights may not run " << TESSAVUE_RENDER
                     << ": the tree lies in a folder only root may enter";
    }
    testing::TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const fs::path text = dir.write("d.txt", "text\n");
    fs::permissions(text, fs::perms::all);
    const fs::path out = dir.write("out.gb", "kept");
    fs::permissions(out, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    for (const char* mode : {"--to-gb2312", "--to-utf8"}) {
        EXPECT_TRUE(testing::runWithoutRootRights([&] {
            const auto result = render({mode, out.string(), text.string()});
            return result.status == 1 && contents(out) == "kept" &&
                   result.err == "tessavue-render: " + out.string() +
                                     ": cannot write it: Permission denied\n";
        })) << mode;
    }
}

// Detection that can only call a text GB2312 keeps its bytes, as GB2312 is
// never converted, and says how many are not GB2312's; a UTF-32 text is
// told by its mark and converted.
TEST(RenderOutput, WhatDetectionCannotPlaceIsSaidAndUtf32IsRead) {
    testing::TempDir dir;
    const std::string odd = dir.write("odd.txt", "ab\xF8\x88\x80\x80\x80 \x80\xFF\n").string();
    const fs::path out = dir.file("out.gb");
    const auto kept = render({"--encoding", "auto", "--to-gb2312", out.string(), odd});
    EXPECT_EQ(kept.status, 0);
    EXPECT_EQ(contents(out), contents(odd));
    EXPECT_EQ(kept.err, "tessavue-render: " + odd +
                            ": detected as GB2312, but 7 bytes are not GB2312's; written as "
                            "they are\n");

    const std::string utf32 =
        dir.write("u32.txt", std::string("\xFF\xFE\0\0\x2D\x4E\0\0\x0A\0\0\0", 12)).string();
    EXPECT_EQ(render({"--detect", utf32}).out, "UTF-32\n");
    const auto converted = render({"--encoding", "auto", "--to-gb2312", out.string(), utf32});
    EXPECT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(contents(out), "\xD6\xD0\n");
}

} // namespace
} // namespace tessavue
