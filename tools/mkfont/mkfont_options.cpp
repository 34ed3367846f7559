// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/mkfont_options.h"

namespace tessavue::mkfont {
namespace {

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
    return std::nullopt;
}

ParsedOptions refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

} // namespace

ParsedOptions parseMkfontOptions(const std::vector<std::string>& args) {
    MkfontOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (const auto equals = name.find('=');
            name.starts_with("--") && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (name != "--input" && name != "--set" && name != "--output") {
            return refused("unknown argument: " + args[i]);
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                return refused(name + " needs a value");
            }
            value = args[++i];
        }
        if (value->empty()) {
            return refused(name + " needs a value");
        }
        if (name == "--input") {
            options.input = *value;
        } else if (name == "--output") {
            options.output = *value;
        } else if (const auto sets = whichSets(*value)) {
            options.sets = *sets;
        } else {
            return refused("--set takes simplified, original or both, not " + *value);
        }
    }
    return {options, {}};
}

std::string mkfontUsage() {
    return std::string(
               "Usage: tessavue-mkfont [--input FONT] [--set simplified|original|both] "
               "[--output DIR]\n"
               "\n"
               "Makes the glyph files of the Tessavue viewer: cclib.16 (the simplified set)\n"
               "and cclibf.16 (the original set), 7426 records of 16 x 16 pixels, from a\n"
               "font of 16-pixel glyphs.\n"
               "\n"
               "  --input FONT   the font to read (default ") +
           DefaultInput +
           ")\n"
           "                 a GNU Unifont .hex file, or a BDF font of 16 x 16 cells indexed\n"
           "                 by Unicode (CHARSET_REGISTRY \"ISO10646-1\") or by GB2312;\n"
           "                 a PCF font becomes BDF with: pcf2bdf -o font.bdf font.pcf\n"
           "  --set SET      simplified (cclib.16), original (cclibf.16) or both (default)\n"
           "                 The original set draws each Chinese character in its\n"
           "                 traditional form (OpenCC's s2t) when the font has it.\n"
           "  --output DIR   the folder to write to (default: the current folder)\n"
           "  --help         shows this text\n"
           "\n"
           "Records the font cannot fill are left blank; the tool says how many, and how\n"
           "many records differ between the two sets. The viewer looks for the files in\n"
           "the folder it starts in.\n";
}

} // namespace tessavue::mkfont
