// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tessavue::tools {

// One option of a tool: its long name, its one-letter name (0 for none),
// and whether it takes a value.
struct KnownOption {
    const char* name;
    char letter;
    bool takesValue;
};

struct GivenOption {
    std::string name; // the long name, whichever form was given
    std::string value;
};

struct CommandArguments {
    std::vector<GivenOption> options; // in the order given
    std::vector<std::string> operands;
    std::string error; // set when the command line was refused
};

// Reads the arguments after the program's name by the GNU rules, through
// getopt_long: --name=value, --name value, -xVALUE, -x VALUE, a unique
// prefix of a long name, operands anywhere, and "--" ending the options.
CommandArguments readCommandLine(const std::vector<std::string>& args,
                                 const std::vector<KnownOption>& known);

// What every tool prints for a command line it refuses:
// "PROGRAM: PROBLEM", the usage lines, and where to read more.
std::string refusalText(const char* program, const std::string& problem, const char* usage);

} // namespace tessavue::tools
