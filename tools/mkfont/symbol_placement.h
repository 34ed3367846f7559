// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/glyph_table.h"
#include "mkfont/glyph_records.h"
#include "mkfont/source_font.h"

#include <optional>

namespace tessavue::mkfont {

// How a symbol of GB2312's rows 1 to 7 is set in its full-width cell, as
// simplified Chinese typesetting sets it.
enum class SymbolRule {
    LowerLeft, // 、。，: all ink in the lower left quarter
    LeftHalf,  // ：；！？: all ink in the left half
    Opening,   // “‘《〈「『【〔（: against the character after it
    Closing,   // ”’》〉」』】〕）: against the character before it
    Ellipsis,  // …: three dots at mid height, evenly spread across cells
    Dash,      // —: one unbroken line at mid height, edge to edge
    Centred,   // full-width Latin letters and digits
    AsDrawn,   // the rest: a full-width glyph as drawn, a half-width one placed
};

SymbolRule symbolRule(BytePair pair);

// The record of symbol `pair`, character `code`, from `font`: its full-width
// form where the font has one, else its glyph, placed whole (never scaled)
// by the pair's rule. None when the font draws neither.
std::optional<Glyph> placeSymbol(BytePair pair, char32_t code, const SourceFont& font);

} // namespace tessavue::mkfont
