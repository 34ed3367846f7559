// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyph_hex.h"

#include "mkfont/glyph_records.h"
#include "text/encoding/gb2312_table.h"

#include <algorithm>

namespace tessavue::outline {
namespace {

constexpr char32_t FullWidthSpace = 0x3000;

constexpr std::pair<char32_t, char32_t> ChineseBlocks[] = {
    {0x2000, 0x206F}, // general punctuation
    {0x2E80, 0x2FDF}, // radicals
    {0x3000, 0x33FF}, // CJK symbols, kana, bopomofo, enclosed and compatibility forms
    {0x3400, 0x4DBF}, // CJK Extension A
    {0x4E00, 0x9FFF}, // CJK Unified Ideographs
    {0xF900, 0xFAFF}, // CJK compatibility ideographs
    {0xFE30, 0xFE4F}, // CJK compatibility forms
    {0xFF00, 0xFFEF}, // half-width and full-width forms
};

mkfont::SourceGlyph fromRecord(const Glyph& record) {
    mkfont::SourceGlyph glyph;
    for (std::size_t row = 0; row < 16; ++row) {
        glyph.rows[row] = static_cast<std::uint32_t>(record[2 * row] << 8 | record[2 * row + 1]);
    }
    return glyph;
}

} // namespace

CodedGlyphs CodeGlyphs(const GlyphTable& glyphs, const mkfont::SourceFont& source,
                       const mkfont::ToTraditional& toTraditional,
                       const mkfont::ToTraditional& toTaiwan, const UnicodeGlyphs& unicode) {
    const encoding::Gb2312Table& table = encoding::Gb2312Table::instance();
    CodedGlyphs coded;
    // The traditional forms first: they are what the original set's records
    // were drawn from, and keep their place over a simplified code point
    // that happens to be the same character.
    enum class Pass { Traditional, Taiwan, Simplified };
    for (const Pass pass : {Pass::Traditional, Pass::Taiwan, Pass::Simplified}) {
        for (int k = 1; k <= GlyphTable::GlyphCount; ++k) {
            const Glyph& record = glyphs.glyph(k);
            const mkfont::BytePair pair = mkfont::RecordPair(k);
            const char32_t euc = table.eucCodePointOf(pair.first, pair.second);
            if (euc == 0 || (!HasInk(record) && euc != FullWidthSpace)) {
                continue;
            }
            const bool character = k >= mkfont::FirstCharacterRecord;
            if (pass == Pass::Traditional) {
                if (toTraditional && character) {
                    coded.emplace(mkfont::OriginalForm(source, euc, toTraditional),
                                  fromRecord(record));
                }
                continue;
            }
            if (pass == Pass::Taiwan) {
                if (toTaiwan && character) {
                    if (const std::u32string taiwan = toTaiwan(euc); taiwan.size() == 1) {
                        coded.emplace(taiwan.front(), fromRecord(record));
                    }
                }
                continue;
            }
            coded.emplace(euc, fromRecord(record));
            coded.emplace(table.codePointOf(pair.first, pair.second), fromRecord(record));
        }
    }
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        if (const auto it = source.find(c); it != source.end()) {
            coded.emplace(c, it->second);
        }
    }
    // The rest of the Unicode file's Chinese: the blocks a Chinese text or
    // a file name writes in (the desktop's own fonts draw the rest).
    for (const auto& [first, last] : ChineseBlocks) {
        for (char32_t c = first; c <= last && c < unicode.size(); ++c) {
            if (HasInk(unicode[c])) {
                coded.emplace(c, fromRecord(unicode[c]));
            }
        }
    }
    return coded;
}

} // namespace tessavue::outline
