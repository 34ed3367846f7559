// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/command_options.h"
#include "convert_mode.h"
#include "files/standard_output.h"
#include "lines_mode.h"
#include "page_helper.h"
#include "render_options.h"

#include <iostream>
#include <string>
#include <vector>

using namespace tessavue::render_cli;

// Lines, conversion and detection run here without Qt; pages are drawn by
// the page program, run in this one's place.
int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = parseArguments(args);
    if (!parsed.options) {
        std::cerr << tessavue::tools::refusalText("tessavue-render", parsed.error, UsageLine);
        return 2;
    }
    switch (parsed.options->mode) {
    case Mode::Help:
    case Mode::Version:
        std::cout << (parsed.options->mode == Mode::Help ? HelpText
                                                         : "tessavue-render " TESSAVUE_VERSION
                                                           "\n");
        return tessavue::files::closeStandardOutput("tessavue-render") ? 0 : 1;
    case Mode::Lines: {
        const int status = runLinesMode(*parsed.options, std::cout, std::cerr);
        const bool written = tessavue::files::closeStandardOutput("tessavue-render");
        return status == 0 && !written ? 1 : status;
    }
    case Mode::ToGb2312:
    case Mode::Detect: {
        const int status = runConvertMode(*parsed.options, std::cout, std::cerr);
        const bool written = tessavue::files::closeStandardOutput("tessavue-render");
        return status == 0 && !written ? 1 : status;
    }
    case Mode::Page:
    case Mode::Pages:
    case Mode::Specimen:
        break;
    }
    return runPageHelper(argv);
}
