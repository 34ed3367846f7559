// SPDX-License-Identifier: GPL-3.0-or-later
// Output that cannot be written is a failure, never a success, for every
// program.
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessavue {
namespace {

TEST(ProgramOutput, AFullStandardOutputFailsWithAMessage) {
    testing::TempDir dir;
    const std::string text = dir.write("a.gb", "one\ntwo\n").string();
    const std::string hex = dir.write("tiny.hex", "4E2D:" + std::string(64, 'F') + "\n").string();
    struct Case {
        std::string program;
        std::string name;
        std::vector<std::string> args;
    };
    std::vector<Case> cases = {
        {TESSAVUE_RENDER, "tessavue-render", {"--help"}},
        {TESSAVUE_RENDER, "tessavue-render", {"--lines", text}},
        {TESSAVUE_MKFONT, "tessavue-mkfont", {"--help"}},
        {TESSAVUE_MKFONT,
         "tessavue-mkfont",
         {"--input", hex, "--set", "simplified", "--output", dir.path().string()}},
    };
#ifdef TESSAVUE_PROGRAM
    cases.push_back({TESSAVUE_PROGRAM, "tessavue", {"--help"}});
    cases.push_back({TESSAVUE_PROGRAM, "tessavue", {"--version"}});
#endif
    for (const Case& c : cases) {
        // sh runs the program with its standard output on the full device.
        std::vector<std::string> args = {"-c", "exec \"$@\" > /dev/full", "sh", c.program};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = testing::runProgram("/bin/sh", args);
        EXPECT_EQ(run.status, 1) << c.name << " " << c.args.front();
        // The reason is known when the last write failed, not always.
        EXPECT_NE(run.err.find(c.name + ": cannot write to standard output"), std::string::npos)
            << c.name << " " << c.args.front() << ": " << run.err.substr(0, 300);
    }
}

} // namespace
} // namespace tessavue
