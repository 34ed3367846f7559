// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's command line: what each form of it asks for, and the built
// program answering --help and --version without a display and refusing
// what it cannot do.
#include "input/command_line.h"
#include "support/run_program.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessavue {
namespace {

using Action = CommandLine::Action;

// Checks the command line at two levels. The first tests call ParseCommandLine and
// WithoutQtOptions directly on lists of arguments and compare the fields or the list that comes
// back. The last one starts the built program through env, with and without a display, and
// compares exit status and output with HelpText, VersionText and RefusalText. The cases stand in
// tables walked by one loop each, and a row holds the arguments first and then what they must
// give.
struct LineCase {
    std::vector<std::string> args;
    Action action;
    std::optional<std::string> file;
    std::string problem;
};

TEST(CommandLine, TakesAnEncodingForTheRun) {
    using encoding::Encoding;
    struct Case {
        std::vector<std::string> args;
        std::optional<Encoding> encoding;
        std::optional<std::string> file;
        std::string problem;
    };
    // Ends the message for an unknown encoding. The whole message is compared, so the names, their
    // order and the brackets all count.
    const std::string names = " (GB2312, Auto, GB18030, GBK, UTF-8, UTF-16, UTF-32 or Big5)";
    // A refused line gives neither encoding nor file, even where a.txt was named before the bad
    // option. GBK is expected as GB18030, so the two names ask for the same decoding. After "--"
    // the words --encoding and big5 are plain file names, hence two files.
    const Case cases[] = {
        {{"--encoding", "utf-8", "a.txt"}, Encoding::Utf8, "a.txt", ""},
        {{"--no-line-limit", "a.txt"}, std::nullopt, "a.txt", ""},
        {{"--line", "0", "a.txt"},
         std::nullopt,
         std::nullopt,
         "--line needs a whole number from 1"},
        {{"--line=x", "a.txt"}, std::nullopt, std::nullopt, "--line needs a whole number from 1"},
        {{"a.txt", "--encoding=GBK"}, Encoding::GB18030, "a.txt", ""},
        {{"--encoding", "auto"}, Encoding::Auto, std::nullopt, ""},
        {{"--", "--encoding", "big5"}, std::nullopt, std::nullopt, "one FILE at most, not 2"},
        {{"--encoding", "latin1", "a.txt"},
         std::nullopt,
         std::nullopt,
         "unknown encoding 'latin1'" + names},
        {{"--encoding="}, std::nullopt, std::nullopt, "--encoding needs a value"},
        {{"a.txt", "--encoding"}, std::nullopt, std::nullopt, "--encoding needs a value"},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        // The expected action is derived from the problem text, so this table can hold lines that
        // run or are refused, but not help or version.
        EXPECT_EQ(line.action, c.problem.empty() ? Action::Run : Action::Refuse) << c.args[0];
        EXPECT_EQ(line.encoding, c.encoding) << c.args[0];
        EXPECT_EQ(line.file, c.file) << c.args[0];
        EXPECT_EQ(line.problem, c.problem) << c.args[0];
        // The flag is expected only when the option is the first argument; a row naming it later
        // would need a column of its own.
        EXPECT_EQ(line.noLineLimit, c.args[0] == "--no-line-limit") << c.args[0];
    }
}

// Both spellings are read, before and after the file. 3000000000 lies above 2147483647, so the
// line number must not pass through a signed 32-bit integer. No option gives no value rather than
// a default line.
TEST(CommandLine, TakesTheLineToOpenAt) {
    EXPECT_EQ(ParseCommandLine({"--line", "120", "a.txt"}).line, 120);
    EXPECT_EQ(ParseCommandLine({"a.txt", "--line=3000000000"}).line, 3000000000);
    EXPECT_EQ(ParseCommandLine({"a.txt"}).line, std::nullopt);
}

TEST(CommandLine, QtOptionsAreLeftToQtBeforeTheEndOfOptions) {
    const std::vector<std::string> args = {"-style",    "fusion", "--reverse",     "-platform",
                                           "offscreen", "a.gb",   "-qwindowtitle", "T",
                                           "--",        "-style", "-reverse"};
    // "-style fusion", "-platform offscreen" and "-qwindowtitle T" go with their values and
    // "--reverse" goes alone, which leaves a.gb. From "--" on nothing is taken out, and the "--"
    // itself stays so that the parser still sees where the options end.
    EXPECT_EQ(WithoutQtOptions(args),
              (std::vector<std::string>{"a.gb", "--", "-style", "-reverse"}));
    // An option unknown to Qt stays in the list. A value joined with "=" goes with its option as
    // one argument.
    EXPECT_EQ(WithoutQtOptions({"-bogus", "--stylesheet=x.qss"}),
              std::vector<std::string>{"-bogus"});
}

TEST(CommandLine, NamesAtMostOneFileAndAnswersHelpAndVersion) {
    // Help wins over an unknown option that stands before it, while of --version and --help the
    // first one decides. Of several unknown options the first is the one named in the problem.
    const std::vector<LineCase> cases = {
        {{}, Action::Run, std::nullopt, ""},
        {{"letter.gb"}, Action::Run, "letter.gb", ""},
        {{"/tmp/with space.gb"}, Action::Run, "/tmp/with space.gb", ""},
        {{"-"}, Action::Run, "-", ""},
        {{"--", "-dash.gb"}, Action::Run, "-dash.gb", ""},
        {{"--", "--help"}, Action::Run, "--help", ""},
        {{"--help"}, Action::Help, std::nullopt, ""},
        {{"-h"}, Action::Help, std::nullopt, ""},
        {{"letter.gb", "--bogus", "--help"}, Action::Help, std::nullopt, ""},
        {{"--version"}, Action::Version, std::nullopt, ""},
        {{"--version", "--help"}, Action::Version, std::nullopt, ""},
        {{"--bogus", "letter.gb"}, Action::Refuse, std::nullopt, "unknown option '--bogus'"},
        {{"-x", "-y"}, Action::Refuse, std::nullopt, "unknown option '-x'"},
        {{"a.gb", "b.gb"}, Action::Refuse, std::nullopt, "one FILE at most, not 2"},
        {{"a.gb", "--", "b.gb"}, Action::Refuse, std::nullopt, "one FILE at most, not 2"},
    };
    for (const auto& c : cases) {
        // The arguments are bracketed for the failure message because the first case has none, so
        // args[0] could not name it, and because one argument holds a space.
        std::string shown;
        for (const auto& arg : c.args) {
            shown += "[" + arg + "]";
        }
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.file, c.file) << shown;
        EXPECT_EQ(line.problem, c.problem) << shown;
    }
}

struct ProgramCase {
    std::vector<std::string> args;
    bool display; // the offscreen platform, or no display at all
    // 0 when the program has answered, 2 when it has refused.
    int status;
    std::string out;
    std::string err;
};

TEST(CommandLine, TheProgramAnswersOrRefusesAndEnds) {
    // These are filled in by hand and not parsed, so the expected refusals do not depend on
    // ParseCommandLine; only their layout comes from RefusalText.
    const CommandLine bogus{Action::Refuse, std::nullopt, std::nullopt, "unknown option '--bogus'"};
    const CommandLine two{Action::Refuse, std::nullopt, std::nullopt, "one FILE at most, not 2"};
    const CommandLine noValue{Action::Refuse, std::nullopt, std::nullopt,
                              "--encoding needs a value"};
    const std::vector<ProgramCase> cases = {
        {{"--help"}, false, 0, HelpText(), ""},
        {{"-h", "letter.gb"}, false, 0, HelpText(), ""},
        {{"--version"}, false, 0, VersionText(), ""},
        {{"--bogus"}, true, 2, "", RefusalText(bogus)},
        {{"a.gb", "b.gb"}, true, 2, "", RefusalText(two)},
        // Refused before any window, so without a display too.
        {{"--bogus"}, false, 2, "", RefusalText(bogus)},
        {{"a.gb", "-style", "fusion", "b.gb"}, false, 2, "", RefusalText(two)},
        // After "--" every argument is a file name, even one that Qt would
        // take for its own option.
        {{"--", "-reverse", "-x.gb"}, true, 2, "", RefusalText(two)},
        {{"--", "-style", "-x.gb"}, true, 2, "", RefusalText(two)},
        {{"-style", "fusion", "--", "-x.gb", "b.gb"}, true, 2, "", RefusalText(two)},
        {{"--encoding"}, false, 2, "", RefusalText(noValue)},
    };
    for (const auto& c : cases) {
        // Both display variables are removed from the inherited environment, so a desktop running
        // the tests cannot lend the program its display. These entries must come before the
        // program's path, since env hands everything after it to the program.
        std::vector<std::string> args = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"};
        args.push_back(c.display ? "QT_QPA_PLATFORM=offscreen" : "--unset=QT_QPA_PLATFORM");
        args.push_back(TESSAVUE_PROGRAM);
        args.insert(args.end(), c.args.begin(), c.args.end());
        // env replaces itself with the program, so the status seen here is the program's own.
        const auto run = testing::runProgram("/usr/bin/env", args);
        EXPECT_EQ(run.status, c.status) << c.args.front();
        EXPECT_EQ(run.out, c.out) << c.args.front();
        // Qt may warn about its runtime folder; the refusal is the last word.
        EXPECT_TRUE(run.err.ends_with(c.err)) << c.args.front() << ": " << run.err;
    }
}

} // namespace
} // namespace tessavue
