// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/run_time_error.h"
#include "files/file_error.h"
#include "files/read_only_file.h"
#include "glyphs/fonts.h"

#include <cstring>
#include <memory>

namespace tessavue {
namespace {

using files::ReadOnlyFile;
using files::throwFileError;

constexpr std::size_t FontBytes =
    static_cast<std::size_t>(GlyphTable::GlyphCount) * GlyphTable::GlyphBytes;

} // namespace

void LoadFont(const FontFiles& fonts, bool FontSimp, GlyphTable& table) {
    const ReadOnlyFile file(FontPath(fonts, FontSimp));
    file.regularFileSize(); // a FIFO, device or folder is refused
    // Read into a staging block first: a record that is only partly there
    // must not damage the glyph it would have replaced. Exactly 7426
    // records are asked for, so nothing after them is ever read.
    const auto staging = std::make_unique<std::uint8_t[]>(FontBytes);
    const auto read = file.readUpTo(staging.get(), FontBytes);
    const std::size_t fullRecords = read.bytes / GlyphTable::GlyphBytes;
    std::memcpy(table.bytes(), staging.get(), fullRecords * GlyphTable::GlyphBytes);
    if (read.error != 0) {
        throwFileError(read.error);
    }
    if (read.bytes < FontBytes) {
        throw RunTimeError(errors::ReadBeyondEnd);
    }
}

} // namespace tessavue
