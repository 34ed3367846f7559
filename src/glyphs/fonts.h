// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/glyph_table.h"

#include <memory>
#include <string>
#include <vector>

namespace tessavue {

inline constexpr const char* SimplifiedFontFile = "cclib.16";
inline constexpr const char* OriginalFontFile = "cclibf.16";
// The Unicode glyph file, beside the two: record k the glyph of U+k, for the
// BMP's 65536 code points. Optional.
inline constexpr const char* UnicodeFontFile = "cclibu.16";
inline constexpr int UnicodeGlyphCount = 0x10000;

// The larger glyph sizes beside the 16-pixel files: files of the same names
// ending in ".24" and ".32", records numbered alike.
inline constexpr int LargerGlyphSizes[] = {24, 32};

// The name of a glyph file at another size: "cclib.16" at 24 is "cclib.24".
std::string GlyphFileName(const char* file16, int size);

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

    // The files FontDir holds at each larger size.
    struct Larger {
        int size = 0;
        bool simplified = false;
        bool original = false;
        bool unicode = false;
    };
    std::vector<Larger> larger = {};
    // What FontDir holds at `size` (16, or one of LargerGlyphSizes; none at
    // any other).
    Larger at(int size) const;
};

// Looks for the two glyph files in `directory` (the current directory when
// empty). Returns false when neither exists: the caller then shows
// NoFontsMessage and ends. With only one of them, FontSimp is set to select
// it; with both, FontSimp keeps its value.
bool FindFonts(FontFiles& fonts, bool& FontSimp, const std::string& directory = {});

// The path of the glyph file that FontSimp selects: FontDir followed by
// "cclib.16" or "cclibf.16", or the same at another size.
std::string FontPath(const FontFiles& fonts, bool FontSimp, int size = BaseGlyphSize);

// The first file of a larger size that a page drawn from the set FontSimp
// selects needs and FontDir lacks: that set's file, then the Unicode file
// (the Latin half of a larger page is drawn from it). Empty when both are
// there.
std::string MissingFileAt(const FontFiles& fonts, bool FontSimp, int size);

// Fills `table` from the glyph file that FontSimp selects at the table's
// size, records 1 to 7426 in order; bytes after the last record are never
// read. The file is opened
// read-only and must be a regular file. Raises RunTimeError ("File not
// found", "File access denied", "Read beyond end of file" for a short
// file, ...); the glyphs read before the failure stay in the table.
void LoadFont(const FontFiles& fonts, bool FontSimp, GlyphTable& table);

// The glyphs of the Unicode glyph file, glyph c of U+c, or none. A record is
// read from the file when first asked for (a block of 256 at a time), so a
// large file costs nothing at start. Copies share the file and what was
// read. Safe to use from several threads.
class UnicodeGlyphs {
public:
    // None.
    UnicodeGlyphs() = default;
    // Glyphs given whole (the tests' own), glyph c at index c.
    explicit UnicodeGlyphs(std::vector<Glyph> glyphs);

    bool empty() const { return state_ == nullptr; }
    // UnicodeGlyphCount, or 0 for none.
    std::size_t size() const { return empty() ? 0 : UnicodeGlyphCount; }
    // The side of its glyphs.
    int side() const;
    // The glyph of U+`code` (below size()); a blank one where the file could
    // not be read after all.
    Glyph operator[](std::size_t code) const;

    struct State;

private:
    explicit UnicodeGlyphs(std::shared_ptr<State> state) : state_(std::move(state)) {}
    friend UnicodeGlyphs LoadUnicodeGlyphs(const FontFiles& fonts, int size);

    std::shared_ptr<State> state_;
};

// The glyphs of the Unicode glyph file of `size`: none when FontDir has no
// such file or it is not exactly 65536 records long (it is optional, and
// without it every character is drawn from the two GB2312 glyph files).
UnicodeGlyphs LoadUnicodeGlyphs(const FontFiles& fonts, int size = BaseGlyphSize);

// The pairs of GB2312's rows A8 (pinyin, bopomofo) and A9 (box drawing),
// which the two glyph files' numbering draws with Chinese characters: each
// that `codePointOf` maps is drawn by its code point's glyph of `unicode`,
// in either set. Nothing changes without Unicode glyphs.
void DrawOwnRows(GlyphTable& table, const UnicodeGlyphs& unicode,
                 char32_t (*codePointOf)(std::uint8_t first, std::uint8_t second));

} // namespace tessavue
