#include "render_options.h"

#include <charconv>

namespace tessavue::render_cli {

const char* const UsageLine = "usage: tessavue-render --lines [--chars N] FILE";

const char* const HelpText =
    "usage: tessavue-render --lines [--chars N] FILE\n"
    "\n"
    "Lays FILE out as the Tessavue viewer does and prints the byte offset of\n"
    "every display line start, one per line, in decimal.\n"
    "\n"
    "  --lines     print the line starts (the only mode so far)\n"
    "  --chars N   Chinese characters per line (default 46); the line is\n"
    "              2 x N bytes wide. Any integer is taken, 0 and negative\n"
    "              widths too, so their errors can be seen.\n"
    "  --help      show this text\n"
    "\n"
    "Errors print their text on standard error and exit with status 1;\n"
    "wrong usage exits with status 2.\n";

std::int16_t RenderOptions::numCLine() const {
    // Wraps to 16 bits as the viewer's signed 16-bit setting would.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(chars) * 2U));
}

namespace {

bool parseInteger(const std::string& text, std::int64_t& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last && first != last;
}

} // namespace

ParseResult parseArguments(const std::vector<std::string>& args) {
    RenderOptions options;
    bool linesMode = false;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.mode = Mode::Help;
            return {options, {}};
        }
        if (arg == "--lines") {
            linesMode = true;
        } else if (arg == "--chars") {
            if (i + 1 >= args.size() || !parseInteger(args[i + 1], options.chars)) {
                return {std::nullopt, "--chars needs an integer"};
            }
            ++i;
        } else if (arg == "--") {
            files.insert(files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return {std::nullopt, "unknown option " + arg};
        } else {
            files.push_back(arg);
        }
    }
    if (!linesMode) {
        return {std::nullopt, "a mode is needed (--lines)"};
    }
    if (files.size() != 1) {
        return {std::nullopt, "exactly one FILE is needed"};
    }
    options.file = files.front();
    return {options, {}};
}

} // namespace tessavue::render_cli
