// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/glyph_table.h"
#include "glyphs/half_width.h"
#include "mkfont/source_font.h"

namespace tessavue::mkfont {

// The glyph file record for `glyph`, the glyph of `code`: a full-width glyph
// as it is, a half-width one placed by halfWidthPlace, or widened to the
// whole cell for box drawing and block elements, which join their
// neighbours.
Glyph placeGlyph(char32_t code, const SourceGlyph& glyph);

} // namespace tessavue::mkfont
