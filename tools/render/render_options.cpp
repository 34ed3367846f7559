// SPDX-License-Identifier: GPL-3.0-or-later
#include "render_options.h"

#include "common/command_options.h"

#include <charconv>
#include <functional>
#include <map>

namespace tessavue::render_cli {

// Turns the words of a command line into a RenderOptions, or into the text that says why they are
// refused. Options that take a value and do not choose a mode sit in one table, which both tells
// the reader of the command line their names and supplies the parser that stores each value.
// parseArguments walks the given options in order, lets at most one mode be chosen, and checks
// what depends on several options only after the walk. readOptions wraps it for main and prints a
// refusal together with the usage lines below. Values are stored straight into the options being
// built, which are dropped whole when anything is refused.
const char* const UsageLine =
    "usage: tessavue-render --lines [--chars N] [typesetting] FILE\n"
    "       tessavue-render [page options] -o PAGE.png FILE\n"
    "       tessavue-render [page options] --pages DIR FILE\n"
    "       tessavue-render [--encoding NAME] --to-gb2312 OUT FILE\n"
    "       tessavue-render [--encoding NAME] [--script S] --to-utf8 OUT FILE\n"
    "       tessavue-render --detect FILE\n"
    "       tessavue-render [--encoding NAME] [--chapter-pattern RE] [--volume-pattern RE]\n"
    "                       --chapters FILE\n"
    "       tessavue-render [--encoding NAME] [--script S] [typesetting] --sentences FILE\n"
    "       tessavue-render [--set S] [--font-dir DIR] --specimen OUT.png";

// Starts from UsageLine, so that --help and a refusal show the same usage. The defaults and ranges
// are written out by hand: a change to an initial value in RenderOptions, or to a range checked by
// a parser below, has to be repeated here.
std::string helpText() {
    return std::string(UsageLine) +
           "\n"
           "\n"
           "Lays FILE out as the Tessavue viewer does and prints the byte offset of\n"
           "every display line start (--lines), or draws its pages exactly as the\n"
           "viewer paints them and writes them as PNG images.\n"
           "\n"
           "  --lines            print the line starts, one per line, in decimal\n"
           "  -o PAGE.png        write the page that starts at line --top\n"
           "  --pages DIR        write every page, one per page step, as\n"
           "                     DIR/page-001.png, DIR/page-002.png, ...\n"
           "  --to-gb2312 OUT    write the text, read as --encoding says, to OUT as\n"
           "                     GB2312 (EUC-CN), and end\n"
           "  --to-utf8 OUT      write the text, read as --encoding says, to OUT as\n"
           "                     UTF-8 in the script --script shows it in, and end\n"
           "  --detect           print the name of the text's encoding, and end\n"
           "  --chapters         print the chapters found: a line \"# RULE: N chapters,\n"
           "                     K with oddities\" (or \"# no chapters\"), then for each\n"
           "                     the byte offset of its heading line in the text as\n"
           "                     held, its level (1 volume, 2 chapter), its title and\n"
           "                     its oddities (skip, repeat, long, short, or -),\n"
           "                     separated by tabs\n"
           "  --sentences        print the sentences read aloud, one a line: the byte\n"
           "                     offset of its start in the text as held, a tab, and\n"
           "                     its characters as spoken, in the script --script\n"
           "                     names\n"
           "  --chapter-pattern RE\n"
           "                     find chapters by RE, a PCRE2 regular expression\n"
           "                     matched on each line of up to 40 characters\n"
           "  --volume-pattern RE\n"
           "                     with --chapter-pattern: the lines RE matches are\n"
           "                     that rule's volumes\n"
           "  --specimen OUT.png draw the whole glyph set, every pair of rows A1 to F7\n"
           "                     and cells A1 to FE in its 16 x 16 cell, the bytes in\n"
           "                     hexadecimal beside the rows and above the columns\n"
           "  --encoding NAME    how FILE is read: GB2312 (default, bytes as they are),\n"
           "                     Auto (detected), GB18030 (or GBK), UTF-8, UTF-16,\n"
           "                     UTF-32 or Big5; the others are turned into GB2312,\n"
           "                     characters GB2312 lacks shown by their simplified\n"
           "                     form or as \xE3\x80\x93\n"
           "  --no-line-limit    lay out texts of any length, not only those of up to\n"
           "                     16368 lines\n"
           "  --line-breaking chinese|classic\n"
           "                     chinese: no line starts with a closing or pausing\n"
           "                     mark, none ends with an opening one (default classic)\n"
           "  --join-lines       join the lines of a hard-wrapped paragraph\n"
           "  --indent N         start each paragraph with N full-width spaces (0 to 4)\n"
           "                     in place of the file's own indent\n"
           "  --blank-lines N    show each run of blank lines as N lines (0 or 1)\n"
           "  --script S         show the text in the script S: AsWritten (default),\n"
           "                     Simplified, Traditional, Taiwan or HongKong, converted\n"
           "                     by OpenCC's phrases as the viewer shows it; pages and\n"
           "                     chapters' titles are drawn and written so (the\n"
           "                     characters GB2312 lacks from cclibu.16)\n"
           "  --type-size N      with -o, --pages and --specimen: drawn from the glyph\n"
           "                     files of N pixels (16, the default, 24 or 32: cclib.N,\n"
           "                     cclibf.N, cclibu.N), every measure of the page scaled by\n"
           "                     N / 16 (the image too), the lines the same\n"
           "  --vertical         with -o and --pages: the page in columns, right to left,\n"
           "                     each as long as the page is high (--chars is not used);\n"
           "                     with --specimen: the set again to its right, as\n"
           "                     columns set it\n"
           "  --chars N          Chinese characters per line (default 46); the line is\n"
           "                     2 x N bytes wide. Any integer is taken, 0 and negative\n"
           "                     widths too, so their errors can be seen.\n"
           "  --gap G            pixels between lines (default 6)\n"
           "  --top L            first line of the page (default 1); kept between 1\n"
           "                     and the last line, as the scroll bar keeps it\n"
           "  --size WxH         the window's client area (default 789x506); the page\n"
           "                     is (W - 16) x H pixels\n"
           "  --set simplified|original\n"
           "                     the glyph set (default simplified, or the one whose\n"
           "                     file is there when only one is); with --specimen\n"
           "                     also unicode: the Unicode file cclibu.16's CJK\n"
           "                     blocks, 256 cells a row, each row's first code point\n"
           "                     beside it\n"
           "  --ink #RRGGBB      colour of the characters (default #008000)\n"
           "  --paper #RRGGBB    colour of the page (default #FFFFFF)\n"
           "  --font-dir DIR     folder of cclib.16 and cclibf.16 (default: where the\n"
           "                     viewer looks: the current folder, $XDG_DATA_HOME/\n"
           "                     tessavue, the install's and $XDG_DATA_DIRS' tessavue)\n"
           "  -h, --help         show this text\n"
           "  --version          print the version\n"
           "\n"
           "Options take their values as --chars=N or --chars N, -o FILE or -oFILE;\n"
           "a unique beginning of a long name will do, and -- ends the options.\n"
           "\n"
           "Errors print their text on standard error and exit with status 1;\n"
           "wrong usage exits with status 2.\n";
}

// The doubling is done in unsigned 64-bit arithmetic, where a huge or negative count wraps instead
// of overflowing. 46 gives 92, -1 gives -2, and 16384 gives 32768, which reads as -32768 in 16
// signed bits. The result can therefore be zero or negative, and callers must expect that.
std::int16_t RenderOptions::numCLine() const {
    // Wraps to 16 bits as the viewer's signed 16-bit setting would.
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(static_cast<std::uint64_t>(chars) * 2U));
}

// Keeps the low 16 bits as numCLine does, without the doubling: 65542 becomes 6 and 40000 becomes
// -25536.
std::int16_t RenderOptions::lineGap() const {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(gap)));
}

namespace {

// Takes a decimal integer only when it fills the whole text: "12a", " 12", an empty text and a
// number beyond 64 bits are all refused. `value` may be written even when false is returned, as
// "12a" stores 12 before the leftover is noticed, so a caller must not use it after a refusal.
bool parseInteger(const std::string& text, std::int64_t& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars reads a leading minus but not a plus, so the plus is stepped over here. A
    // lone "+" leaves nothing to read and is refused.
    if (first != last && *first == '+') {
        ++first;
    }
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last && first != last;
}

// Splits at the first x of either case, so "800x600" gives 800 and 600, while "800x600x2" fails
// because "600x2" is no integer. `width` and `height` are written only once both parts have
// passed.
bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    std::int64_t w = 0;
    std::int64_t h = 0;
    // The test for a missing x must come first: npos + 1 wraps to 0, and the second substr would
    // then take the whole text as the height.
    if (x == std::string::npos || !parseInteger(text.substr(0, x), w) ||
        !parseInteger(text.substr(x + 1), h)) {
        return false;
    }
    // The page is W - 16 wide and both stay within the view's 16-bit sizes.
    if (w <= 16 || w > 32767 || h <= 0 || h > 32767) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Takes exactly "#" and six hexadecimal digits, in either case. The length test rules out short
// forms such as "#080", and the end test rules out a stray character among the digits. `colour` is
// untouched on a refusal.
bool parseColour(const std::string& text, Colour& colour) {
    if (text.size() != 7 || text[0] != '#') {
        return false;
    }
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    // Each cast keeps the lowest 8 bits of the shifted value. For "#FF8000" the shift by 8 gives
    // 0xFF80, of which 0x80 is kept, so the three parts are 255, 128 and 0.
    colour = colourOf(static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                      static_cast<std::uint8_t>(value));
    return true;
}

// Stores true or false only for a known name. An unset `simplified` means that no set was asked
// for, which is different from false, so a refused name must not fill it.
bool parseSet(const std::string& text, std::optional<bool>& simplified) {
    if (text == "simplified" || text == "original") {
        simplified = text == "simplified";
        return true;
    }
    return false;
}

using ValueParser = std::function<bool(const std::string&, RenderOptions&)>;

// One option that takes a value: `parse` stores the value in the options and returns whether it
// was acceptable, and `need` ends the refusal "NAME needs ...", so it has to read well after those
// words.
struct ValueOption {
    ValueParser parse;
    std::string need;
};

// Built on the first call and kept until the program ends, which keeps the character pointers
// parseArguments takes from the keys valid. An entry added here is recognised and dispatched
// without any change there; its key must begin with the two dashes.
const std::map<std::string, ValueOption>& valueOptions() {
    static const std::map<std::string, ValueOption> options = {
        {"--chars",
         {[](const auto& v, auto& o) { return parseInteger(v, o.chars); }, "an integer"}},
        {"--gap", {[](const auto& v, auto& o) { return parseInteger(v, o.gap); }, "an integer"}},
        {"--top", {[](const auto& v, auto& o) { return parseInteger(v, o.top); }, "an integer"}},
        {"--size",
         {[](const auto& v, auto& o) { return parseSize(v, o.width, o.height); },
          "WxH, W from 17 and H from 1, both up to 32767"}},
        {"--set",
         {[](const auto& v, auto& o) {
              // Written on every --set, so a later "--set original" takes back an earlier "--set
              // unicode". With unicode, parseSet is not reached and `simplified` keeps what it
              // had.
              o.unicodeSet = v == "unicode";
              return o.unicodeSet || parseSet(v, o.simplified);
          },
          "simplified, original or (with --specimen) unicode"}},
        {"--ink", {[](const auto& v, auto& o) { return parseColour(v, o.ink); }, "#RRGGBB"}},
        {"--paper", {[](const auto& v, auto& o) { return parseColour(v, o.paper); }, "#RRGGBB"}},
        {"--encoding",
         {[](const auto& v, auto& o) {
              // An unknown name leaves the encoding as it was, and the returned false is what
              // refuses it.
              const auto named = encoding::parseEncoding(v);
              o.encoding = named.value_or(o.encoding);
              return named.has_value();
          },
          encoding::acceptedNames()}},
        {"--chapter-pattern",
         {[](const auto& v, auto& o) {
              // The pattern is kept as given and not compiled here, so a malformed expression
              // passes this point. An empty one is refused because an empty field means the
              // automatic rules.
              o.chapterPattern = v;
              return !v.empty();
          },
          "a regular expression"}},
        {"--volume-pattern",
         {[](const auto& v, auto& o) {
              o.volumePattern = v;
              return !v.empty();
          },
          "a regular expression"}},
        {"--line-breaking",
         {[](const auto& v, auto& o) {
              // Any word but "chinese" stores false, so the next line has to tell "classic" from a
              // mistake.
              o.typeset.chineseBreaking = v == "chinese";
              return v == "chinese" || v == "classic";
          },
          "chinese or classic"}},
        {"--indent",
         {[](const auto& v, auto& o) {
              // Read into a 64-bit local and checked before the cast, so a number too large for
              // int is refused rather than cut down to one that happens to fit the range.
              std::int64_t n = -1;
              if (!parseInteger(v, n) || n < 0 || n > 4) {
                  return false;
              }
              o.typeset.indent = static_cast<int>(n);
              return true;
          },
          "an integer from 0 to 4"}},
        {"--type-size",
         {[](const auto& v, auto& o) {
              // Only the sizes that have glyph files are taken, not the numbers between them: 24
              // scales the page by 24 / 16, one and a half times, while 20 is refused.
              std::int64_t n = 0;
              if (!parseInteger(v, n) || (n != 16 && n != 24 && n != 32)) {
                  return false;
              }
              o.typeSize = static_cast<int>(n);
              return true;
          },
          "16, 24 or 32"}},
        {"--blank-lines",
         {[](const auto& v, auto& o) {
              std::int64_t n = -1;
              if (!parseInteger(v, n) || n < 0 || n > 1) {
                  return false;
              }
              o.typeset.blankLines = static_cast<int>(n);
              return true;
          },
          "0 or 1"}},
        {"--script",
         {[](const auto& v, auto& o) {
              const auto named = encoding::ScriptNamed(v);
              o.script = named.value_or(o.script);
              return named.has_value();
          },
          "AsWritten, Simplified, Traditional, Taiwan or HongKong"}},
        {"--font-dir",
         {[](const auto& v, auto& o) {
              // An empty value is refused because an empty `fontDir` stands for no folder having
              // been named.
              o.fontDir = v;
              return !v.empty();
          },
          "a folder"}},
    };
    return options;
}

// Used for two refusals in parseArguments: a second, different mode, and a second output.
constexpr const char* ModesExclude =
    "--lines, -o, --pages, --to-gb2312, --to-utf8, --detect, --chapters, --sentences and "
    "--specimen exclude one another";

// Sets the mode, once: the modes exclude one another.
bool chooseMode(std::optional<Mode>& mode, Mode chosen) {
    // Naming the same mode again is allowed, so "--lines --lines" passes while "--lines --detect"
    // does not.
    if (mode && *mode != chosen) {
        return false;
    }
    mode = chosen;
    return true;
}

} // namespace

// Returns either the options with an empty error, or no options and the reason. Nothing is printed
// and no file is opened here, so wrong usage is found before any work starts.
ParseResult parseArguments(const std::vector<std::string>& args) {
    // Each entry holds the long name without dashes, the short letter or 0 for none, and whether a
    // value follows. The list is made once, on the first call.
    static const std::vector<tools::KnownOption> Known = [] {
        std::vector<tools::KnownOption> options = {
            {"lines", 0, false},     {"output", 'o', true},       {"pages", 0, true},
            {"to-gb2312", 0, true},  {"detect", 0, false},        {"help", 'h', false},
            {"version", 0, false},   {"no-line-limit", 0, false}, {"specimen", 0, true},
            {"chapters", 0, false},  {"join-lines", 0, false},    {"to-utf8", 0, true},
            {"sentences", 0, false}, {"vertical", 0, false},
        };
        // Adds the options of the table, skipping the two dashes of the key: "--chars" is entered
        // as "chars".
        for (const auto& [name, option] : valueOptions()) {
            options.push_back({name.c_str() + 2, 0, true});
        }
        return options;
    }();
    const tools::CommandArguments given = tools::readCommandLine(args, Known);
    if (!given.error.empty()) {
        return {std::nullopt, given.error};
    }
    RenderOptions options;
    std::optional<Mode> mode;
    for (const tools::GivenOption& option : given.options) {
        // The table's keys and the refusals have the dashes, the names given do not, so they are
        // put back here.
        const std::string name = "--" + option.name;
        // Help and version end the walk at once and need neither a mode nor a FILE. Order matters:
        // "--help --size 1x1" shows the help, while "--size 1x1 --help" is refused for the size
        // before the help is reached.
        if (option.name == "help" || option.name == "version") {
            options.mode = option.name == "help" ? Mode::Help : Mode::Version;
            return {options, {}};
        }
        if (option.name == "no-line-limit") {
            options.lineLimit = false;
        } else if (option.name == "join-lines") {
            options.typeset.joinLines = true;
        } else if (option.name == "vertical") {
            options.vertical = true;
        } else if (option.name == "lines" || option.name == "detect" || option.name == "chapters" ||
                   option.name == "sentences") {
            // Chapters is what remains when no other name matches. A name added to the condition
            // above without its own case here would silently become Chapters.
            const Mode chosen = option.name == "lines"       ? Mode::Lines
                                : option.name == "detect"    ? Mode::Detect
                                : option.name == "sentences" ? Mode::Sentences
                                                             : Mode::Chapters;
            if (!chooseMode(mode, chosen)) {
                return {std::nullopt, ModesExclude};
            }
        } else if (option.name == "output" || option.name == "pages" ||
                   option.name == "to-gb2312" || option.name == "to-utf8" ||
                   option.name == "specimen") {
            // ToGb2312 is the remaining case here, with the same need to extend both the condition
            // and this chain.
            const Mode chosen = option.name == "output"     ? Mode::Page
                                : option.name == "pages"    ? Mode::Pages
                                : option.name == "specimen" ? Mode::Specimen
                                : option.name == "to-utf8"  ? Mode::ToUtf8
                                                            : Mode::ToGb2312;
            // The refusal names the option as -o, the form used in the usage lines, and not as
            // --output.
            const char* shown = option.name == "output" ? "-o" : name.c_str();
            // Refusing an empty value also keeps an empty `output` meaning that none was given
            // yet, which the next test relies on.
            if (option.value.empty()) {
                return {std::nullopt, std::string(shown) + " needs " +
                                          (chosen == Mode::Pages ? "a folder" : "a file")};
            }
            // chooseMode lets a repeated mode through, so the second test is what refuses "-o
            // a.png -o b.png" instead of letting the last file win.
            if (!chooseMode(mode, chosen) || !options.output.empty()) {
                return {std::nullopt, ModesExclude};
            }
            options.output = option.value;
        } else {
            // Every name not handled above must be in the table, since at() throws for a missing
            // key. A new option put in Known alone would end here with that exception.
            const ValueOption& value = valueOptions().at(name);
            // A repeated option overwrites the earlier value, so "--gap 2 --gap 4" leaves 4.
            if (!value.parse(option.value, options)) {
                return {std::nullopt, name + " needs " + value.need};
            }
        }
    }
    if (!mode) {
        return {std::nullopt, "a mode is needed (--lines, -o PAGE.png, --pages DIR, --to-gb2312 "
                              "OUT, --to-utf8 OUT, --detect, --chapters, --sentences or --specimen "
                              "OUT.png)"};
    }
    // Checked after the walk, so that --set unicode may stand before or after --specimen.
    if (options.unicodeSet && *mode != Mode::Specimen) {
        return {std::nullopt, "--set unicode draws only the --specimen"};
    }
    // Settled before the FILE is counted, because this mode wants no operand where the others want
    // exactly one.
    if (*mode == Mode::Specimen) {
        if (!given.operands.empty()) {
            return {std::nullopt, "--specimen draws the glyph set and reads no FILE"};
        }
        options.mode = *mode;
        return {options, {}};
    }
    if (given.operands.size() != 1) {
        return {std::nullopt, "exactly one FILE is needed"};
    }
    // Until here options.mode holds its initial Lines, which says nothing about what was asked;
    // the optional `mode` is what records a choice.
    options.mode = *mode;
    options.file = given.operands.front();
    return {options, {}};
}

// Skips argv[0], the program's own name, and prints the refusal itself, so a caller that gets
// nothing back only has to end the program.
std::optional<RenderOptions> readOptions(int argc, char* argv[], std::ostream& err) {
    const ParseResult parsed = parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        err << tools::refusalText("tessavue-render", parsed.error, UsageLine);
    }
    return parsed.options;
}

} // namespace tessavue::render_cli
