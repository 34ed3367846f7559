// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/fonts.h"
#include "glyphs/glyph_table.h"
#include "mkfont/glyph_sets.h"
#include "mkfont/source_font.h"

#include <map>
#include <vector>

namespace tessavue::outline {

// What an outline font made from a glyph file holds: a glyph for each code
// point, as a Unifont .hex font would give it.
using CodedGlyphs = std::map<char32_t, mkfont::SourceGlyph>;

// The glyphs of one glyph file by the characters they draw, for the
// interface font made from it. Each record of a GB2312 pair that has ink is
// given the pair's code point by both of GB2312's mappings; a record of the
// original set also draws the traditional form `toTraditional` gives (the
// one tessavue-mkfont drew it from, found in `source`), which comes first
// where two records would claim one code point; the Taiwan form
// `toTaiwan` gives, where it is another single character (啟 for 啓), is
// drawn by the same record. The full-width space, blank
// by design, is kept; the printable ASCII come from `source` as the page
// draws them, half-width. Every other character of the blocks Chinese is
// written in (CJK ideographs and their extension A, compatibility forms,
// symbols and punctuation, kana, bopomofo, full-width forms) that the
// Unicode glyph file's glyphs `unicode` (when given) draw comes from them.
CodedGlyphs CodeGlyphs(const GlyphTable& glyphs, const mkfont::SourceFont& source,
                       const mkfont::ToTraditional& toTraditional,
                       const mkfont::ToTraditional& toTaiwan = {},
                       const UnicodeGlyphs& unicode = {});

} // namespace tessavue::outline
