// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/run_time_error.h"
#include "files/file_error.h"
#include "files/read_only_file.h"
#include "glyphs/fonts.h"

#include <cstring>
#include <memory>
#include <vector>

namespace tessavue {
namespace {

using files::ReadOnlyFile;
using files::throwFileError;

constexpr std::size_t FontBytes =
    static_cast<std::size_t>(GlyphTable::GlyphCount) * GlyphTable::GlyphBytes;

constexpr std::size_t UnicodeBytes =
    static_cast<std::size_t>(UnicodeGlyphCount) * GlyphTable::GlyphBytes;

} // namespace

std::vector<Glyph> LoadUnicodeGlyphs(const FontFiles& fonts) {
    if (!fonts.HaveUnicode) {
        return {};
    }
    std::vector<Glyph> glyphs(static_cast<std::size_t>(UnicodeGlyphCount));
    try {
        const ReadOnlyFile file(fonts.FontDir + UnicodeFontFile);
        file.regularFileSize();
        if (file.readUpTo(glyphs.front().data(), UnicodeBytes).bytes != UnicodeBytes) {
            return {};
        }
    } catch (const RunTimeError&) {
        return {};
    }
    return glyphs;
}

void DrawOwnRows(GlyphTable& table, const std::vector<Glyph>& unicode,
                 char32_t (*codePointOf)(std::uint8_t first, std::uint8_t second)) {
    if (unicode.empty()) {
        return;
    }
    for (const std::uint8_t first : {std::uint8_t{0xA8}, std::uint8_t{0xA9}}) {
        for (int second = 0xA1; second <= 0xFE; ++second) {
            const char32_t code = codePointOf(first, static_cast<std::uint8_t>(second));
            if (code != 0 && code < unicode.size()) {
                table.drawPairWith(first, static_cast<std::uint8_t>(second), unicode[code]);
            }
        }
    }
}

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
