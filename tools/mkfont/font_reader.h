// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mkfont/glyph_records.h"
#include "mkfont/source_font.h"

#include <filesystem>

namespace tessavue::mkfont {

// Reads the font at `path`: BDF, PCF (also gzip-compressed), TrueType and
// OpenType fonts through FreeType (see freetype_font.h), anything else as a
// Unifont .hex font. Raises FontError for a file that cannot be read and for
// malformed contents.
SourceFont readFontFile(const std::filesystem::path& path);

} // namespace tessavue::mkfont
