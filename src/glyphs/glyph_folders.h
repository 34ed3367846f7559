// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/fonts.h"

#include <string>
#include <vector>

namespace tessavue {

// Where the glyph files are looked for, in order: the current folder (as
// ""), then $XDG_DATA_HOME/tessavue (~/.local/share/tessavue when unset),
// the folder the build installs them to, share/tessavue beside the running
// program's bin/ folder, and DIR/tessavue for each DIR of $XDG_DATA_DIRS
// (/usr/local/share:/usr/share when unset); each folder once.
std::vector<std::string> GlyphFolders();

// The folders FindFontsAnywhere looks in: GlyphFolders(), or those a test
// gave LookForGlyphsOnlyIn.
std::vector<std::string> GlyphFoldersLookedIn();

// FindFonts in each of GlyphFolders() in turn, until one holds a glyph
// file. Returns false when none does: the caller then shows NoFontsMessage.
bool FindFontsAnywhere(FontFiles& fonts, bool& FontSimp);

// Makes FindFontsAnywhere look in `folders` alone, for tests that must not
// find the glyph files of a viewer installed on the machine; an empty list
// brings back GlyphFolders().
void LookForGlyphsOnlyIn(std::vector<std::string> folders);

} // namespace tessavue
