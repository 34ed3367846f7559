// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tessavue::mkfont {

inline constexpr const char* DefaultInput = "/usr/share/unifont/unifont.hex";

// Which glyph files to make: the two GB2312 sets, or the Unicode file.
enum class WhichSets { Simplified, Original, Both, Unicode };

struct MkfontOptions {
    std::string input = DefaultInput;
    // A second font for the symbol records (1 to 658); empty: --input's.
    std::string symbols;
    WhichSets sets = WhichSets::Both;
    std::string output = ".";
    // The records' size in pixels: 16, 24 or 32.
    int size = 16;
    // The face of a font collection to read.
    int face = 0;
    // Outlines drawn with hinting; --no-hinting draws them as they are.
    bool hinting = true;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    std::optional<MkfontOptions> options;
    // Why the command line was refused, when it was.
    std::string error;
};

// Reads the arguments after the program name:
//   [--input FONT] [--symbols FONT] [--set simplified|original|both]
//   [--output DIR] [--help]
// Each option may also be written --name=value.
ParsedOptions parseMkfontOptions(const std::vector<std::string>& args);

// The text of --help.
std::string mkfontUsage();

// The usage line a refused command line is answered with.
extern const char* const MkfontUsageLine;

} // namespace tessavue::mkfont
