// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/glyph_table.h"

#include <string>
#include <vector>

namespace tessavue {

inline constexpr const char* SimplifiedFontFile = "cclib.16";
inline constexpr const char* OriginalFontFile = "cclibf.16";
// The Unicode glyph file, beside the two: record k the glyph of U+k, for the
// BMP's 65536 code points. Optional.
inline constexpr const char* UnicodeFontFile = "cclibu.16";
inline constexpr int UnicodeGlyphCount = 0x10000;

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
    // Whether FontDir also holds the Unicode glyph file.
    bool HaveUnicode = false;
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

// The glyphs of the Unicode glyph file, glyph c of U+c: none when FontDir
// has no such file or it cannot be read whole (it is optional, and without
// it every character is drawn from the two GB2312 glyph files).
std::vector<Glyph> LoadUnicodeGlyphs(const FontFiles& fonts);

// The pairs of GB2312's rows A8 (pinyin, bopomofo) and A9 (box drawing),
// which the two glyph files' numbering draws with Chinese characters: each
// that `codePointOf` maps is drawn by its code point's glyph of `unicode`,
// in either set. Nothing changes without Unicode glyphs.
void DrawOwnRows(GlyphTable& table, const std::vector<Glyph>& unicode,
                 char32_t (*codePointOf)(std::uint8_t first, std::uint8_t second));

} // namespace tessavue
