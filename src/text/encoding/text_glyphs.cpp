// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/text_glyphs.h"

#include "base/gb2312_bytes.h"
#include "text/encoding/gb2312_table.h"
#include "text/encoding/own_pairs.h"
#include "text/encoding/simplified_form.h"

#include <algorithm>
#include <optional>

namespace tessavue {
namespace {

// Handed to DrawOwnRows as its lookup; gives 0 for a pair that has no character.
char32_t gb2312CodePoint(std::uint8_t first, std::uint8_t second) {
    return encoding::Gb2312Table::instance().codePointOf(first, second);
}

// The Unicode file's glyph of `c`, or none when it has none.
std::optional<Glyph> unicodeGlyph(const UnicodeGlyphs& unicode, char32_t c) {
    // A code point past the end counts as having no glyph, as a blank one does, so an empty set
    // sends every character to the caller's fallback.
    if (c < unicode.size()) {
        if (Glyph glyph = unicode[c]; HasInk(glyph)) {
            return glyph;
        }
    }
    return std::nullopt;
}

// The glyph the table's file draws a GB2312 pair with.
const Glyph& fileGlyph(const GlyphTable& table, std::uint16_t pair) {
    // The pair's first byte is its high one: 0xA1A4 is looked up as A1, A4.
    return table.glyph(
        GlyphIndex(static_cast<std::uint8_t>(pair >> 8), static_cast<std::uint8_t>(pair & 0xFF)));
}

Glyph ownGlyph(const GlyphTable& table, const UnicodeGlyphs& unicode, char32_t c,
               bool simplifiedSet) {
    const std::uint16_t simplified = encoding::simplifiedPairOf(c);
    const std::optional<Glyph> written = unicodeGlyph(unicode, c);
    // 0 means GB2312 has no simplified form of `c`. With one, the simplified set passes over the
    // glyph as written even where the Unicode file has it.
    if (written && (!simplifiedSet || simplified == 0)) {
        return *written;
    }
    if (simplified != 0) {
        return fileGlyph(table, simplified);
    }
    return fileGlyph(table, gb2312::MissingFirst << 8 | gb2312::MissingSecond);
}

} // namespace

bool DrawnFromSimplifiedFile(const FontFiles& fonts, bool FontSimp, const Document& doc,
                             bool haveUnicode, int size) {
    const bool converted = doc.converted();
    return FontSimp || (converted && haveUnicode && fonts.at(size).simplified);
}

void DrawTextsOwnGlyphs(GlyphTable& table, const Document& doc, const UnicodeGlyphs& unicode,
                        bool FontSimp) {
    // Comes before the early return, so that a text without characters of its own also drops the
    // glyphs drawn for another.
    table.forgetOwnGlyphs();
    DrawOwnRows(table, unicode, gb2312CodePoint);
    if (!doc.OwnCharacters) {
        return;
    }
    const std::vector<std::uint16_t>& pairs = encoding::OwnPairs();
    const std::vector<char32_t>& own = *doc.OwnCharacters;
    // The conversion gives out pairs in the order characters first appear, so own[2] is drawn at
    // pairs[2].
    for (std::size_t i = 0; i < own.size() && i < pairs.size(); ++i) {
        table.drawPairWith(static_cast<std::uint8_t>(pairs[i] >> 8),
                           static_cast<std::uint8_t>(pairs[i] & 0xFF),
                           ownGlyph(table, unicode, own[i], FontSimp));
    }
}

void LoadGlyphsForText(const FontFiles& fonts, bool FontSimp, const Document& doc,
                       const UnicodeGlyphs& unicode, GlyphTable& table) {
    // The file is loaded first, since ownGlyph falls back on glyphs read from the table.
    LoadFont(fonts, DrawnFromSimplifiedFile(fonts, FontSimp, doc, !unicode.empty(), table.side()),
             table);
    DrawTextsOwnGlyphs(table, doc, unicode, FontSimp);
}

void LoadGlyphsForScript(const FontFiles& fonts, const Document& shown,
                         const UnicodeGlyphs& unicode, GlyphTable& table) {
    LoadFont(fonts, true, table);
    // False although the simplified file is loaded: true would draw characters in their simplified
    // form instead of as themselves.
    DrawTextsOwnGlyphs(table, shown, unicode, false);
}

} // namespace tessavue
