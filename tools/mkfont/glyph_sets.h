// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/glyph_table.h"
#include "mkfont/glyph_records.h"
#include "mkfont/source_font.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessavue::mkfont {

// The records of one glyph file, record k at index k - 1.
struct GlyphSet {
    std::vector<Glyph> records = std::vector<Glyph>(GlyphTable::GlyphCount);
    // Records left blank: pairs that GB2312 leaves empty, and characters the
    // font lacks.
    int blank = 0;
};

struct GlyphSets {
    GlyphSet simplified;
    GlyphSet original;
    // Records in which the two sets differ.
    int differing = 0;
};

// The record of symbol `pair`, character `code`, by its rule: from
// `symbols` where that font draws it, else from `font`.
std::optional<Glyph> placeSymbolFrom(BytePair pair, char32_t code, const SourceFont* symbols,
                                     const SourceFont& font);

// The traditional form of a simplified character.
using ToTraditional = std::function<std::u32string(char32_t)>;

// The character the original set draws for the Chinese character
// `simplified`: its traditional form when that is a single character `font`
// has, else itself.
char32_t OriginalForm(const SourceFont& font, char32_t simplified,
                      const ToTraditional& toTraditional);

// The records of the Unicode glyph file from `font`: record k the glyph of
// U+k, placed as the GB2312 sets place it (a symbol of GB2312's rows A1 to
// A7 by its typesetting rule, from `symbols` when given; a half-width glyph
// by its kind; ASCII's signs too from `symbols`, when given), blank where
// the font has none. `blank` is set to how many. Records are `size` pixels,
// the fonts' glyphs drawn at that size.
std::vector<Glyph> buildUnicodeSet(const SourceFont& font, const SourceFont* symbols, int& blank,
                                   int size = 16);

// Both glyph sets from `font`. The simplified set draws every GB2312
// character as it is; the original set draws each Chinese character in the
// traditional form that `toTraditional` gives, when that is one character
// the font has, and keeps the symbol rows as they are. Without
// `toTraditional` the original set is a copy of the simplified one.
// `progress`, when given, is told each record number as it is done.
// `symbols`, when given, draws the symbol records it has instead of `font`.
// Records are `size` pixels, the fonts' glyphs drawn at that size.
GlyphSets buildGlyphSets(const SourceFont& font, const ToTraditional& toTraditional,
                         const std::function<void(int record)>& progress = {},
                         const SourceFont* symbols = nullptr, int size = 16);

} // namespace tessavue::mkfont
