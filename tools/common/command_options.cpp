// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/command_options.h"

#include <getopt.h>

namespace tessavue::tools {
namespace {

// What getopt_long's answer `code` ('?' or ':') says of the argument.
std::string problem(int code, const std::vector<KnownOption>& known, const std::string& given) {
    std::string shown;
    // optopt tells three cases apart. From 256 up it is a long option's position in known, so 258
    // means known[2]; another nonzero value is a short option's letter; 0 is a long option that
    // was not recognised, whose name is cut from the argument, "--bogus=3" giving "--bogus".
    if (optopt >= 256) {
        shown = std::string("--") + known[static_cast<std::size_t>(optopt - 256)].name;
    } else if (optopt != 0) {
        shown = std::string("-") + static_cast<char>(optopt);
    } else {
        shown = given.substr(0, given.find('='));
    }
    return code == '?' ? "unknown option '" + shown + "'" : "option '" + shown + "' needs a value";
}

} // namespace

// Options come back in the order given, under their long names even when a letter was used. The
// first problem ends the reading with error set and operands still empty.
CommandArguments readCommandLine(const std::vector<std::string>& args,
                                 const std::vector<KnownOption>& known) {
    std::vector<option> longOptions;
    std::string letters = ":"; // a missing value is told apart from an unknown option
    for (std::size_t i = 0; i < known.size(); ++i) {
        // Values from 256 up cannot collide with a letter's character code.
        longOptions.push_back({known[i].name, known[i].takesValue ? required_argument : no_argument,
                               nullptr, static_cast<int>(256 + i)});
        if (known[i].letter != 0) {
            letters += known[i].letter;
            letters += known[i].takesValue ? ":" : "";
        }
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});

    // getopt_long wants writable pointers and may reorder them. It skips the first entry, so a
    // placeholder goes in before any pointer is taken, as inserting later could move the strings.
    std::vector<std::string> copies = args;
    copies.insert(copies.begin(), "program");
    std::vector<char*> argv;
    for (std::string& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    CommandArguments result;
    // getopt keeps its place between calls: 0 starts it afresh.
    optind = 0;
    opterr = 0;
    const int argc = static_cast<int>(copies.size());
    for (;;) {
        int found = -1;
        const int code =
            getopt_long(argc, argv.data(), letters.c_str(), longOptions.data(), &found);
        if (code == -1) {
            break;
        }
        if (code == '?' || code == ':') {
            result.error = problem(code, known, argv[static_cast<std::size_t>(optind - 1)]);
            return result;
        }
        std::size_t index = static_cast<std::size_t>(code - 256);
        if (code < 256) {
            // Needs no bound: getopt_long returns only letters that were taken from known.
            for (index = 0; known[index].letter != code; ++index) {
            }
        }
        result.options.push_back({known[index].name, optarg != nullptr ? optarg : ""});
    }
    // By now options have been moved ahead of operands, and whatever follows "--" is among the
    // operands too.
    for (int i = optind; i < argc; ++i) {
        result.operands.emplace_back(argv[static_cast<std::size_t>(i)]);
    }
    return result;
}

std::string refusalText(const char* program, const std::string& problem, const char* usage) {
    return std::string(program) + ": " + problem + "\n" + usage + "\nTry '" + program +
           " --help' for more information.\n";
}

} // namespace tessavue::tools
