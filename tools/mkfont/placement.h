// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/glyph_table.h"
#include "mkfont/source_font.h"

namespace tessavue::mkfont {

// Where a half-width glyph goes in its full-width cell.
enum class HalfWidthPlace { Left, Centre, Right };

// As a Chinese font sets them: an opening quote or bracket against the right
// edge, next to the character it opens; a closing one against the left;
// everything else centred.
HalfWidthPlace halfWidthPlace(char32_t code);

// The glyph file record for `glyph`, the glyph of `code`: a full-width glyph
// as it is, a half-width one placed by halfWidthPlace, or widened to the
// whole cell for box drawing and block elements, which join their
// neighbours.
Glyph placeGlyph(char32_t code, const SourceGlyph& glyph);

} // namespace tessavue::mkfont
