// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mkfont/source_font.h"

#include <istream>
#include <string>

namespace tessavue::mkfont {

// Reads a GNU Unifont .hex font: one glyph a line, "CODE:DIGITS", the code
// point in hex and the bitmap as 32 hex digits (8 pixels wide) or 64 (16
// wide), row by row from the top. Wider glyphs (96 or 128 digits) are
// valid lines but cannot fill a 16-pixel cell, so they are left out. A later
// line for the same code point replaces an earlier one. `name` is used in
// the error texts. Raises FontError for a malformed line or a font without
// glyphs.
SourceFont readHexFont(std::istream& in, const std::string& name);

} // namespace tessavue::mkfont
