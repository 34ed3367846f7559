// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/mkfont_options.h"

#include "common/command_options.h"

namespace tessavue::mkfont {
namespace {

// Matches the four names exactly, in lower case. Other text, such as "Both", gives none, which
// parseMkfontOptions turns into a refusal that quotes it. A new set also needs its name in that
// refusal, the usage line and the help.
std::optional<WhichSets> whichSets(const std::string& name) {
    if (name == "simplified") {
        return WhichSets::Simplified;
    }
    if (name == "original") {
        return WhichSets::Original;
    }
    if (name == "both") {
        return WhichSets::Both;
    }
    if (name == "unicode") {
        return WhichSets::Unicode;
    }
    return std::nullopt;
}

// A whole number from `text`, or none.
std::optional<int> numberOf(const std::string& text) {
    // Only digits pass, so a sign, a space or "16px" gives none and std::stoi never sees text it
    // would throw on. At most four digits keep the result within 0 to 9999, inside an int. Leading
    // zeros count towards the length: "0016" is 16, but "00016" gives none.
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoi(text);
}

// The empty options are what makes runMkfont print the error and return 2, so a refusal never
// carries half-read settings.
ParsedOptions refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

} // namespace

ParsedOptions parseMkfontOptions(const std::vector<std::string>& args) {
    // Each entry is a long name, its short letter (0 for none) and whether it takes a value. An
    // option added here also needs its own branch in the loop below: one with a value would
    // otherwise be read as --set.
    static const std::vector<tools::KnownOption> Known = {
        {"input", 'i', true},  {"symbols", 0, true}, {"set", 's', true},
        {"output", 'o', true}, {"help", 'h', false}, {"version", 0, false},
        {"size", 0, true},     {"face", 0, true},    {"no-hinting", 0, false},
    };
    const tools::CommandArguments given = tools::readCommandLine(args, Known);
    if (!given.error.empty()) {
        return refused(given.error);
    }
    // Fonts and the folder come through options alone, so a stray word is refused, not ignored.
    // The text names the first one only.
    if (!given.operands.empty()) {
        return refused("unexpected argument '" + given.operands.front() + "'");
    }
    MkfontOptions options;
    // Entries are applied in turn, so a later one overwrites an earlier one for the same setting.
    // The first bad value ends the reading, even after --help: "--help --size 20" is refused.
    for (const tools::GivenOption& option : given.options) {
        if (option.name == "help" || option.name == "version") {
            (option.name == "help" ? options.help : options.version) = true;
            continue;
        }
        if (option.name == "no-hinting") {
            options.hinting = false;
            continue;
        }
        // Comes after the options that take no value, which have none to show. It also keeps an
        // empty --symbols from passing as no symbol font, since an empty options.symbols means
        // that none was given.
        if (option.value.empty()) {
            return refused("option '--" + option.name + "' needs a value");
        }
        if (option.name == "input") {
            options.input = option.value;
        } else if (option.name == "symbols") {
            options.symbols = option.value;
        } else if (option.name == "output") {
            options.output = option.value;
        } else if (option.name == "size") {
            const auto size = numberOf(option.value);
            // "024" reads as 24 and is accepted; "20" is a number but not a size the cells come
            // in.
            if (!size || (*size != 16 && *size != 24 && *size != 32)) {
                return refused("--size takes 16, 24 or 32, not " + option.value);
            }
            options.size = *size;
        } else if (option.name == "face") {
            // Checks the form only: a number up to 9999 passes here, whether or not the font has
            // such a face.
            const auto face = numberOf(option.value);
            if (!face) {
                return refused("--face takes a face's number from 0, not " + option.value);
            }
            options.face = *face;
        } else if (const auto sets = whichSets(option.value)) {
            options.sets = *sets;
        } else {
            return refused("--set takes simplified, original, both or unicode, not " +
                           option.value);
        }
    }
    // help and version are only recorded; runMkfont acts on them before it looks at the other
    // settings.
    return {options, {}};
}

// A const pointer at namespace scope is local to its source file by default; the extern
// declaration in the header is what lets runMkfont link to it.
const char* const MkfontUsageLine =
    "usage: tessavue-mkfont [--input FONT] [--symbols FONT] [--size 16|24|32]\n"
    "                       [--face N] [--no-hinting]\n"
    "                       [--set simplified|original|both|unicode]\n"
    "                       [--output DIR]";

std::string mkfontUsage() {
    // Starts from a std::string because two C strings cannot be joined with +. DefaultInput is
    // inserted by name, so the help follows when the default changes.
    return std::string(MkfontUsageLine) +
           std::string(
               "\n"
               "\n"
               "Makes the glyph files of the Tessavue viewer: cclib.16 (the simplified set)\n"
               "and cclibf.16 (the original set), 7426 records of 16 x 16 pixels, from a\n"
               "font of 16-pixel glyphs.\n"
               "\n"
               "  --input FONT   the font to read (default ") +
           DefaultInput +
           ")\n"
           "                 a GNU Unifont .hex file, or any bitmap font FreeType reads\n"
           "                 with a 16-pixel strike: BDF, PCF (also .pcf.gz), or the\n"
           "                 strike embedded in a TrueType font; indexed by Unicode or\n"
           "                 by GB2312 (CHARSET_REGISTRY \"GB2312...\")\n"
           "  --symbols FONT the font for the symbol records (GB2312 rows A1 to A7) and,\n"
           "                 in the Unicode file, ASCII's signs; the Chinese characters\n"
           "                 still come from --input\n"
           "  --size N       16 (default), 24 or 32: the files' records are N x N pixels\n"
           "                 (cclib.N, cclibf.N, cclibu.N), each read from a bitmap\n"
           "                 strike of N pixels or, at 24 and 32, from an outline font\n"
           "                 drawn by FreeType in one bit a pixel with its hinting\n"
           "  --face N       the face of a font collection (.ttc) to read (default 0)\n"
           "  --no-hinting   outlines drawn as they are, without hinting (the font's own,\n"
           "                 or FreeType's where it has none): a font drawn in pixel\n"
           "                 squares stays exact at twice its size\n"
           "  --set SET      simplified (cclib.16), original (cclibf.16) or both (default)\n"
           "                 The original set draws each Chinese character in its\n"
           "                 traditional form (OpenCC's s2t) when the font has it.\n"
           "                 unicode makes cclibu.16 alone: 65536 records, record k the\n"
           "                 glyph of U+k (blank where the font has none), which the\n"
           "                 viewer draws GB2312's rows A8 and A9 (pinyin, bopomofo,\n"
           "                 box drawing) from when it is there\n"
           "  --output DIR   the folder to write to (default: the current folder, the\n"
           "                 first the viewer looks in; it also looks in\n"
           "                 $XDG_DATA_HOME/tessavue and the install's share/tessavue)\n"
           "  -h, --help     shows this text\n"
           "  --version      prints the version\n"
           "\n"
           "The options may also be written --input=FONT, -i FONT or -iFONT (likewise\n"
           "-s, -o), and -- ends them.\n"
           "\n"
           "Records the font cannot fill are left blank; the tool says how many, and how\n"
           "many records differ between the two sets. The viewer looks for the files in\n"
           "the folder it starts in.\n";
}

} // namespace tessavue::mkfont
