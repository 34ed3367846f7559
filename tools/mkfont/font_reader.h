// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mkfont/gb2312.h"
#include "mkfont/source_font.h"

#include <filesystem>

namespace tessavue::mkfont {

// Reads the font at `path`: a BDF font when it begins with STARTFONT, else a
// Unifont .hex font. Raises FontError for a file that cannot be read, a
// compressed or PCF font (with the command that makes it readable), and
// malformed contents.
SourceFont readFontFile(const std::filesystem::path& path, Gb2312& gb2312);

} // namespace tessavue::mkfont
