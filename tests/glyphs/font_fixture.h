// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/glyph_table.h"

#include <string>

namespace tessavue::testing {

// A glyph that tells which record it came from: its first two bytes hold k,
// the rest a pattern of k and `seed`, so that two fixtures differ.
Glyph numberedGlyph(int k, int seed = 0);

// The bytes of a glyph file of `records` numbered glyphs, then `extra`.
std::string glyphFileBytes(int records, int seed = 0, const std::string& extra = {});

} // namespace tessavue::testing
