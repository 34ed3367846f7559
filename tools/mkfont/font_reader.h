// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mkfont/glyph_records.h"
#include "mkfont/source_font.h"

#include <cstdint>
#include <filesystem>

namespace tessavue::mkfont {

// The largest font file read: far beyond any bitmap font's size, far below
// what would exhaust the memory.
inline constexpr std::int64_t LargestFontFile = std::int64_t{256} << 20;

// Reads the font at `path`: BDF, PCF (also gzip-compressed), TrueType and
// OpenType fonts through FreeType (see freetype_font.h), anything else as a
// Unifont .hex font (16 pixels only), read as `how` says. Raises FontError for a file that cannot
// be read, one that is no regular file or is larger than LargestFontFile (before reading it), and
// for malformed contents.
SourceFont readFontFile(const std::filesystem::path& path, const FontReading& how = {});

} // namespace tessavue::mkfont
