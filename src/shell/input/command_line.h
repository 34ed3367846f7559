// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/encoding/encoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessavue {

// What the command line asks of the viewer: tessavue [--help] [--version]
// [--encoding NAME] [--no-line-limit] [--line N] [FILE]. "--" ends the options, so a file whose
// name starts with "-" can still be named.
struct CommandLine {
    enum class Action {
        Run,     // start the viewer, opening `file` when one is named
        Help,    // print HelpText and end
        Version, // print VersionText and end
        Refuse,  // print `problem` and the usage hint, and end with status 2
    };
    Action action = Action::Run;
    std::optional<std::string> file;
    // How texts are read in this run, leaving the profile's choice alone.
    std::optional<encoding::Encoding> encoding;
    std::string problem;
    // Texts of any length in this run (--no-line-limit).
    bool noLineLimit = false;
    // The line FILE opens at (--line N), kept within the text.
    std::optional<std::int64_t> line{};
};

// Reads the arguments after the program's name. --help and --version win
// wherever they stand before "--", so they answer whatever else is there.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The arguments without those that Qt takes as its own (-platform NAME,
// -style NAME, -reverse, ..., also written with two dashes), which come
// before "--". What is left can be judged before Qt starts, so that a
// command line that cannot be followed is refused without a display.
std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& args);

// The arguments of main() after the program's name.
std::vector<std::string> ArgumentsOf(int argc, const char* const* argv);

std::string HelpText();
std::string VersionText();
// What a refused command line prints on standard error.
std::string RefusalText(const CommandLine& line);

} // namespace tessavue
