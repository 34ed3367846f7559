#include "lines_mode.h"
#include "render_options.h"

#include <iostream>
#include <string>
#include <vector>

using namespace tessavue::render_cli;

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = parseArguments(args);
    if (!parsed.options) {
        std::cerr << "tessavue-render: " << parsed.error << '\n' << UsageLine << '\n';
        return 2;
    }
    if (parsed.options->mode == Mode::Help) {
        std::cout << HelpText;
        return 0;
    }
    return runLinesMode(*parsed.options, std::cout, std::cerr);
}
