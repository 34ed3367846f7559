/*
 * Turns the program's arguments into a CommandLine and supplies the texts that answer it.
 * ArgumentsOf copies the arguments without the program name, and ParseCommandLine reduces them to
 * one outcome: help, version, a refusal with its problem, or a start with at most one file.
 * RefusalText relies on the problem set by a refusal. Nothing here prints or ends the program.
 */
#include "command_line.h"

namespace tessavue {

namespace {

// The size test also keeps front() off an empty argument, which counts as a file name.
bool isOption(const std::string& arg) {
    // A lone "-" is no option; it is taken as a file name like any other.
    return arg.size() > 1 && arg.front() == '-';
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    std::vector<std::string> files;
    std::string unknown;
    bool options = true;
    for (const std::string& arg : args) {
        if (options && arg == "--") {
            // The first "--" is dropped itself; after it even "--help" or another "--" is a file
            // name.
            options = false;
        } else if (options && (arg == "--help" || arg == "-h")) {
            // Returns at once, so help wins over an unknown option or surplus files earlier in the
            // list.
            line.action = CommandLine::Action::Help;
            return line;
        } else if (options && arg == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        } else if (options && isOption(arg)) {
            // Only the first unknown option is reported, and the scan goes on because a later
            // --help or --version still takes precedence.
            if (unknown.empty()) {
                unknown = arg;
            }
        } else {
            files.push_back(arg);
        }
    }
    // An unknown option is reported ahead of too many files.
    if (!unknown.empty()) {
        line.action = CommandLine::Action::Refuse;
        line.problem = "unknown option '" + unknown + "'";
    } else if (files.size() > 1) {
        line.action = CommandLine::Action::Refuse;
        line.problem = "one FILE at most, not " + std::to_string(files.size());
    } else if (!files.empty()) {
        line.file = files.front();
    }
    return line;
}

std::vector<std::string> ArgumentsOf(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name; an argc of 0 or 1 gives an empty list.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return args;
}

std::string HelpText() {
    return "usage: tessavue [--help] [--version] [FILE]\n"
           "\n"
           "Shows Chinese text files in GB2312 (EUC-CN), every Chinese character drawn\n"
           "from the 16 x 16 dot-matrix glyph files cclib.16 and cclibf.16, which must\n"
           "lie in the current folder. FILE is opened at start, as File > Open would;\n"
           "a file dropped on the window is opened the same way.\n"
           "\n"
           "Keys: Up and Down move one line, Page Up and Page Down one page,\n"
           "Home and End (also with Ctrl) to the first and the last line; the mouse\n"
           "wheel over the page moves as many lines as the desktop's setting says.\n"
           "\n"
           "  -h, --help   print this help and end\n"
           "  --version    print the version and end\n"
           "  --           end of the options: what follows is FILE\n"
           "\n"
           "The settings are kept in Tessavue.ini in $XDG_CONFIG_HOME, or in\n"
           "~/.config when that is not set.\n";
}

std::string VersionText() {
    return std::string("tessavue ") + TESSAVUE_VERSION + "\n";
}

std::string RefusalText(const CommandLine& line) {
    return "tessavue: " + line.problem + "\nTry 'tessavue --help' for more information.\n";
}

} // namespace tessavue
