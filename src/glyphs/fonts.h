// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/glyph_table.h"

#include <string>

namespace tessavue {

inline constexpr const char* SimplifiedFontFile = "cclib.16";
inline constexpr const char* OriginalFontFile = "cclibf.16";

// The message for a start without either glyph file; the shell shows it in
// the "Information" box and ends the program.
inline constexpr const char* NoFontsMessage =
    "Both font files: cclib.16 and cclibf.16 are not found in the current directory, "
    "Tessavue will be terminated. Please read Tessavue.txt.";

// What start-up found of the two glyph files. Set once, never refreshed.
struct FontFiles {
    // The folder the glyph files are read from, ending in "/".
    std::string FontDir;
    bool HaveSimplified = false;
    bool HaveOriginal = false;
};

// Looks for the two glyph files in `directory` (the current directory when
// empty). Returns false when neither exists: the caller then shows
// NoFontsMessage and ends. With only one of them, FontSimp is set to select
// it; with both, FontSimp keeps its value.
bool FindFonts(FontFiles& fonts, bool& FontSimp, const std::string& directory = {});

// The path of the glyph file that FontSimp selects: FontDir followed by
// "cclib.16" or "cclibf.16".
std::string FontPath(const FontFiles& fonts, bool FontSimp);

// Fills `table` from the glyph file that FontSimp selects, records 1 to 7426
// in order; bytes after the last record are never read. The file is opened
// read-only and must be a regular file. Raises RunTimeError ("File not
// found", "File access denied", "Read beyond end of file" for a short
// file, ...); the glyphs read before the failure stay in the table.
void LoadFont(const FontFiles& fonts, bool FontSimp, GlyphTable& table);

} // namespace tessavue
