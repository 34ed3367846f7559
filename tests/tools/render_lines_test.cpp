// SPDX-License-Identifier: GPL-3.0-or-later
// tessavue-render --lines, run as a program.
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace tessavue {
namespace {

using testing::runProgram;

// Runs the built program itself, so the tests see its exit status and both output streams just as
// a shell would.
testing::ProgramResult render(const std::vector<std::string>& args) {
    return runProgram(TESSAVUE_RENDER, args);
}

TEST(RenderLines, PrintsEveryLineStart) {
    testing::TempDir dir;
    const auto file = dir.write("words.gb", "ab cd ef\n").string();
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // Two characters are four bytes a line. A cut after "ab c" would split a word, so the line
    // breaks after the blank and the next starts at 3, then at 6. Without --chars the text fits on
    // one line. An empty file has no lines, so nothing is printed, and that is still a success.
    const Case cases[] = {
        {{"--lines", "--chars", "2", file}, "0\n3\n6\n"},
        {{"--chars", "2", "--lines", file}, "0\n3\n6\n"},
        // The GNU forms: --opt=value, a unique beginning, operands anywhere, --.
        {{"--lines", "--chars=2", file}, "0\n3\n6\n"},
        {{file, "--lines", "--char", "2"}, "0\n3\n6\n"},
        {{"--lines", "--chars", "2", "--", file}, "0\n3\n6\n"},
        {{"--lines", file}, "0\n"},
        {{"--lines", dir.write("empty.gb", "").string()}, ""},
    };
    for (const auto& c : cases) {
        const auto result = render(c.args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
    }
}

TEST(RenderLines, NoLineLimitLaysOutTextsOfAnyLength) {
    testing::TempDir dir;
    const auto file = dir.write("long.gb", std::string(20000, '\n') + "x").string();
    // Each line feed ends a line, and 20,000 of them are more than the limited table takes.
    EXPECT_EQ(render({"--lines", file}).err,
              "tessavue-render: " + file + ": List index out of bounds\n");
    const auto result = render({"--lines", "--no-line-limit", file});
    EXPECT_EQ(result.status, 0) << result.err;
    // The text's last byte is never examined: it belongs to the last line.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 20000);
    // The starts run from 0 to 19999. The x at byte 20000 gets no line of its own.
    EXPECT_TRUE(result.out.ends_with("\n19998\n19999\n"));
}

// Typeset, the starts are those of the viewer's lines as typeset: a closing
// mark taken down with the character before it, blank lines removed; with
// and without the line limit alike.
TEST(RenderLines, TypesetsAsAsked) {
    testing::TempDir dir;
    // Three characters and a comma in lines of three, then blank lines.
    const auto file =
        dir.write("marks.gb", "\xB0\xA1\xB0\xA2\xB0\xA3\xA3\xAC\n\n\n\xB0\xA4\n").string();
    // Six bytes a line: the comma at 6 opens the second line, and the line feeds at 8, 9 and 10
    // give starts at 9, 10 and 11.
    EXPECT_EQ(render({"--lines", "--chars", "3", file}).out, "0\n6\n9\n10\n11\n");
    // The second value only repeats the width, so that run keeps the line limit while the first
    // lifts it.
    for (const char* limit : {"--no-line-limit", "--chars=3"}) {
        const auto result = render({"--lines", "--chars", "3", limit, "--line-breaking", "chinese",
                                    "--blank-lines", "0", file});
        EXPECT_EQ(result.status, 0) << result.err;
        // The comma may not open a line, so the character at 4 goes down with it. The blank lines
        // at 9 and 10 are gone, and the last line still starts at 11, its place in the file.
        EXPECT_EQ(result.out, "0\n4\n11\n");
    }
}

// Modes that draw nothing never load Qt: the dynamic loader names every
// library it maps.
TEST(RenderLines, LaysOutWithoutLoadingQt) {
    testing::TempDir dir;
    const auto file = dir.write("words.gb", "ab cd ef\n").string();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--lines", file}, {"--detect", file}, {"--version"}}) {
        // env sets the variable for the program alone and then runs it; the loader's report
        // arrives on standard error.
        std::vector<std::string> command{"LD_DEBUG=libs", TESSAVUE_RENDER};
        command.insert(command.end(), args.begin(), args.end());
        const auto result = runProgram("/usr/bin/env", command);
        EXPECT_EQ(result.status, 0) << result.err;
        // This must hold first: if the loader reported nothing, the absence of Qt below would
        // prove nothing.
        EXPECT_NE(result.err.find("libstdc++"), std::string::npos) << "the loader said nothing";
        EXPECT_EQ(result.err.find("libQt6"), std::string::npos) << args.front();
    }
}

TEST(RenderLines, ErrorsGoToStandardErrorWithStatusOne) {
    testing::TempDir dir;
    const auto file = dir.write("text.gb", "some text\n").string();
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // The name is in the folder but no file is written there.
    const std::string missing = dir.file("missing.gb").string();
    const std::string folder = dir.path().string();
    // Widths of 0 and -3 are well-formed numbers, so the options are accepted and the layout
    // raises the error. That is why the status is 1 and not the 2 of wrong usage, and why the
    // message names the file.
    const Case cases[] = {
        {{"--lines", "--chars", "0", file},
         "tessavue-render: " + file + ": List index out of bounds\n"},
        {{"--lines", "--chars", "-3", file},
         "tessavue-render: " + file + ": List index out of bounds\n"},
        {{"--lines", missing}, "tessavue-render: " + missing + ": File not found\n"},
        {{"--lines", folder}, "tessavue-render: " + folder + ": File access denied\n"},
    };
    for (const auto& c : cases) {
        const auto result = render(c.args);
        EXPECT_EQ(result.status, 1);
        // Nothing may reach standard output before the failure, or a script could take it for a
        // listing.
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
    }
}

TEST(RenderLines, WrongUsageExitsWithStatusTwo) {
    // The operands name no file the test has made, so each refusal has to come from the options
    // before a file is opened; a failure to read would give status 1. The twenty nines are digits
    // throughout but too large for an integer.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--lines"},
        {"--lines", "--chars"},
        {"--lines", "--chars", "many", "file"},
        {"--lines", "--chars", "99999999999999999999", "file"},
        {"--lines", "one", "two"},
        {"--lines", "--bogus", "file"},
        {"--lines", "--indent", "5", "file"},
        {"--lines", "--blank-lines", "2", "file"},
        {"--lines", "--line-breaking", "western", "file"},
    };
    for (const auto& args : cases) {
        const auto result = render(args);
        EXPECT_EQ(result.status, 2) << ::testing::PrintToString(args);
        EXPECT_NE(result.err.find("usage:"), std::string::npos);
        EXPECT_EQ(result.out, "");
    }
    // Help that was asked for is a success on standard output, while the usage shown with a
    // refusal goes to standard error.
    const auto help = render({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--chars"), std::string::npos);
    const auto version = render({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("tessavue-render ")) << version.out;
    // Worded as every tool of the program words a refusal.
    const auto bogus = render({"--bogus"});
    // The refusal comes first, then the usage, then the hint, so both ends of the output are
    // checked and the usage between them may change.
    EXPECT_TRUE(bogus.err.starts_with("tessavue-render: unknown option '--bogus'\nusage: "));
    EXPECT_TRUE(bogus.err.ends_with("\nTry 'tessavue-render --help' for more information.\n"));
    // The file operand is missing here too, but the option without its value is what gets
    // reported.
    EXPECT_TRUE(render({"--lines", "--chars"})
                    .err.starts_with("tessavue-render: option '--chars' needs a value\n"));
}

} // namespace
} // namespace tessavue
