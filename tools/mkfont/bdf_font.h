// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mkfont/gb2312.h"
#include "mkfont/source_font.h"

#include <istream>
#include <string>

namespace tessavue::mkfont {

// Reads a BDF font of cells up to 16 x 16 pixels. Its CHARSET_REGISTRY says
// how the glyphs are indexed: "ISO10646-..." by Unicode code point, "GB2312..."
// by the GB2312 code (ENCODING 12321 = 0x3021 is the pair B0A1; the 8-bit
// form 0xB0A1 is taken as well), which `gb2312` turns into Unicode. A glyph
// that advances 8 pixels or less counts as 8 pixels wide. `name` is used in
// the error texts. Raises FontError with the line for a malformed font.
SourceFont readBdfFont(std::istream& in, const std::string& name, Gb2312& gb2312);

} // namespace tessavue::mkfont
