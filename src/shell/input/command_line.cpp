// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/command_line.h"

#include "base/version_notice.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace tessavue {

namespace {

// The size is tested first, as front() may not be called on an empty argument.
bool isOption(const std::string& arg) {
    // A lone "-" is no option; it is taken as a file name like any other.
    return arg.size() > 1 && arg.front() == '-';
}

// Whether `arg` is the option `name` that takes a value: "--name" or
// "--name=VALUE".
bool isValueOption(const std::string& arg, std::string_view name) {
    // What follows the name must be its end or "=", so "--lines" is not taken for "--line".
    return arg.starts_with(name) && (arg.size() == name.size() || arg[name.size()] == '=');
}

// The value of the option `name` at `at`: what follows its "=", or else the
// next argument, which is then passed over; empty when there is none.
std::string valueAt(const std::vector<std::string>& args, std::size_t& at, std::string_view name) {
    // Expects an argument that isValueOption has accepted, so that a longer one has its "=" right
    // after the name.
    const std::string& arg = args[at];
    if (arg.size() > name.size()) {
        // For "--line=5" the name takes 6 characters and the value starts at 7. "--line=" gives an
        // empty value and does not look to the next argument.
        return arg.substr(name.size() + 1);
    }
    // at is left on the value, and the caller's loop then steps past it. The next argument is
    // taken whatever it looks like: in "--line --help" the value is "--help", which is then
    // refused as a number.
    return at + 1 < args.size() ? args[++at] : std::string();
}

// Takes "--encoding NAME" or "--encoding=NAME" at `at`, moving past its
// value. Returns false, with the problem told, when it is not one.
bool takeEncoding(const std::vector<std::string>& args, std::size_t& at, CommandLine& line) {
    const std::string value = valueAt(args, at, "--encoding");
    // Told apart from an unknown name, so that a missing value gets a message of its own.
    if (value.empty()) {
        line.problem = "--encoding needs a value";
        return false;
    }
    line.encoding = encoding::parseEncoding(value);
    if (!line.encoding) {
        line.problem = "unknown encoding '" + value + "' (" + encoding::acceptedNames() + ")";
        return false;
    }
    return true;
}

// Qt's own options, as QApplication takes them out of the command line.
constexpr const char* QtOptionsWithValue[] = {"platform",
                                              "platformpluginpath",
                                              "platformtheme",
                                              "plugin",
                                              "qwindowgeometry",
                                              "qwindowicon",
                                              "qwindowtitle",
                                              "session",
                                              "style",
                                              "stylesheet",
                                              "display",
                                              "geometry",
                                              "name",
                                              "title",
                                              "visual",
                                              "ncols",
                                              "cmap",
                                              "fn",
                                              "font",
                                              "bg",
                                              "background",
                                              "fg",
                                              "foreground",
                                              "btn",
                                              "button",
                                              "im",
                                              "inputstyle"};
constexpr const char* QtFlags[] = {"reverse", "widgetcount", "nograb",
                                   "dograb",  "sync",        "testability"};

// How many arguments a Qt option at `arg` takes up (with its value), or 0.
std::size_t qtOptionLength(std::string_view arg) {
    // Too short to hold a dash and a name, or not an option at all.
    if (arg.size() < 2 || arg[0] != '-') {
        return 0;
    }
    // One dash or two are taken alike: "-style" and "--style" both become "style".
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    // These carry their value in the same argument and so take up one. For other names the "="
    // form is not matched: "--platform=x" gives 0 and stays in the list.
    if (arg.starts_with("qmljsdebugger=") || arg.starts_with("style=") ||
        arg.starts_with("stylesheet=")) {
        return 1;
    }
    for (const char* flag : QtFlags) {
        if (arg == flag) {
            return 1;
        }
    }
    for (const char* option : QtOptionsWithValue) {
        if (arg == option) {
            // Counts the value even when the option is the last argument, so the caller must allow
            // for a length that runs past the end.
            return 2;
        }
    }
    return 0;
}

// Takes "--line N" or "--line=N" at `at`, N a whole number from 1.
bool takeLine(const std::vector<std::string>& args, std::size_t& at, CommandLine& line) {
    const std::string value = valueAt(args, at, "--line");
    std::int64_t number = 0;
    // from_chars skips no spaces and takes no plus sign, and it stops at the first character that
    // does not fit. Comparing end with the end of the value thus refuses "12x"; "-3" is read but
    // falls to the test for less than 1, and a number too large for 64 bits comes back as an
    // error.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || number < 1) {
        line.problem = "--line needs a whole number from 1";
        return false;
    }
    line.line = number;
    return true;
}

} // namespace

// Goes through the arguments once and then settles what to do. Help and version end the pass at
// once, even after a mistake: "--bogus --help" gives the help. Otherwise an unknown option or a
// bad value, whichever came first, decides the refusal, ahead of a second file name.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    std::vector<std::string> files;
    std::string unknown;
    bool options = true;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string& arg = args[at];
        if (options && arg == "--") {
            // From here on everything is a file name, even "-x" or another "--".
            options = false;
        } else if (options && (arg == "--help" || arg == "-h")) {
            line.action = CommandLine::Action::Help;
            return line;
        } else if (options && arg == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        } else if (options && arg == "--no-line-limit") {
            line.noLineLimit = true;
        } else if (options && isValueOption(arg, "--line")) {
            // With an unknown option already met, the bad value does not set Refuse; the unknown
            // option is then told at the end, in place of the problem written here.
            if (!takeLine(args, at, line) && unknown.empty()) {
                line.action = CommandLine::Action::Refuse;
            }
        } else if (options && isValueOption(arg, "--encoding")) {
            if (!takeEncoding(args, at, line) && unknown.empty()) {
                line.action = CommandLine::Action::Refuse;
            }
        } else if (options && isOption(arg)) {
            // Only the first unknown option is kept for the message.
            if (unknown.empty()) {
                unknown = arg;
            }
        } else {
            files.push_back(arg);
        }
    }
    // Returns before the checks below, which would write over the problem already told.
    if (line.action == CommandLine::Action::Refuse) {
        return line;
    }
    if (!unknown.empty()) {
        line.action = CommandLine::Action::Refuse;
        line.problem = "unknown option '" + unknown + "'";
    } else if (files.size() > 1) {
        line.action = CommandLine::Action::Refuse;
        line.problem = "one FILE at most, not " + std::to_string(files.size());
    } else if (!files.empty()) {
        // With no name given, file stays as CommandLine starts it.
        line.file = files.front();
    }
    return line;
}

// Leaves out the arguments that Qt takes for itself, which ParseCommandLine would refuse as
// unknown. {"-style", "fusion", "a.txt"} leaves {"a.txt"}. It stops at "--", after which even
// "-style" is a file name.
std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& args) {
    std::vector<std::string> left;
    std::size_t at = 0;
    while (at < args.size() && args[at] != "--") {
        const std::size_t length = qtOptionLength(args[at]);
        if (length == 0) {
            left.push_back(args[at]);
        }
        // An argument that is not Qt's has length 0 and must still be stepped over, or the loop
        // would never end.
        at += std::max<std::size_t>(length, 1);
    }
    // Copies the rest with the "--" itself, which ParseCommandLine still needs. A Qt option
    // lacking its value at the very end puts at one past the size; min keeps the iterator within
    // the list.
    left.insert(left.end(), args.begin() + static_cast<std::ptrdiff_t>(std::min(at, args.size())),
                args.end());
    return left;
}

std::vector<std::string> ArgumentsOf(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program's own name; an argc of 0 gives an empty list.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return args;
}

// The usage lines must come first and end in the text's first blank line, for RefusalText cuts the
// help there.
std::string HelpText() {
    return "usage: tessavue [--help] [--version] [--encoding NAME] [--no-line-limit]\n"
           "                [--line N] [FILE]\n"
           "\n"
           "Shows Chinese text files in GB2312 (EUC-CN), every Chinese character drawn\n"
           "from the 16 x 16 dot-matrix glyph files cclib.16 and cclibf.16. They are\n"
           "looked for in the current folder, then in $XDG_DATA_HOME/tessavue\n"
           "(~/.local/share/tessavue), the folder they are installed to, and\n"
           "DIR/tessavue for each DIR of $XDG_DATA_DIRS. FILE is opened at start, as\n"
           "File > Open would; a file dropped on the window is opened the same way.\n"
           "\n"
           "Keys: Up and Down move one line, Page Up and Page Down one page,\n"
           "Home and End (also with Ctrl) to the first and the last line; the mouse\n"
           "wheel over the page moves as many lines as the desktop's setting says.\n"
           "\n"
           "  -h, --help   print this help and end\n"
           "  --version    print the version and end\n"
           "  --encoding NAME\n"
           "               read texts in this run as NAME: GB2312 (bytes as they are),\n"
           "               Auto (detect), GB18030 (or GBK), UTF-8, UTF-16, UTF-32\n"
           "               or Big5; the page's context menu keeps a choice for\n"
           "               later runs\n"
           "  --no-line-limit\n"
           "               lay out texts of any length in this run, not only those\n"
           "               of up to 16368 lines\n"
           "  --line N     open FILE at line N (kept within the text)\n"
           "  --           end of the options: what follows is FILE\n"
           "\n"
           "The settings are kept in Tessavue.ini in $XDG_CONFIG_HOME, or in\n"
           "~/.config when that is not set.\n";
}

std::string VersionText() {
    return VersionNotice("tessavue", TESSAVUE_VERSION);
}

// Meant for a line whose action is Refuse, since problem is put into the message as it stands.
std::string RefusalText(const CommandLine& line) {
    // The problem, the usage lines of the help, and where to read more, as
    // the tools word a refusal.
    const std::string help = HelpText();
    std::string text = "tessavue: ";
    text.append(line.problem).append("\n");
    // The + 1 keeps the newline that ends the usage lines and drops the blank line after them.
    // Were there no blank line in the help, npos + 1 would wrap to 0 and no usage would be shown.
    text.append(help.substr(0, help.find("\n\n") + 1));
    return text + "Try 'tessavue --help' for more information.\n";
}

} // namespace tessavue
