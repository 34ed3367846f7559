// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/glyph_sets.h"

#include "glyphs/fonts.h"
#include "mkfont/placement.h"
#include "mkfont/symbol_placement.h"

namespace tessavue::mkfont {
namespace {

// The glyph of `code` placed in its cell, or null when the font lacks it.
const SourceGlyph* find(const SourceFont& font, char32_t code) {
    // The pointer leads into the font's own entry, so it holds only as long as that entry does.
    const auto it = font.find(code);
    return it == font.end() ? nullptr : &it->second;
}

// Fills one record of `set` with the glyph of `code`, or counts it blank.
// The symbol rows are set by the rules of Chinese typesetting.
void fill(GlyphSet& set, int k, const SourceFont& font, char32_t code,
          const SourceFont* symbols = nullptr) {
    // Symbol records return early, so a symbol that cannot be placed is counted blank once and
    // never tried by the character rules. For the Chinese characters below, the symbols font is
    // not consulted.
    if (k < FirstCharacterRecord) {
        if (const auto symbol = placeSymbolFrom(RecordPair(k), code, symbols, font)) {
            // Records are numbered from 1 but stored from 0: record 659 lies at index 658. A blank
            // record keeps the empty glyph the set was filled with.
            set.records[static_cast<std::size_t>(k - 1)] = *symbol;
        } else {
            ++set.blank;
        }
        return;
    }
    if (const SourceGlyph* glyph = find(font, code)) {
        set.records[static_cast<std::size_t>(k - 1)] = placeGlyph(code, *glyph);
    } else {
        ++set.blank;
    }
}

} // namespace

std::optional<Glyph> placeSymbolFrom(BytePair pair, char32_t code, const SourceFont* symbols,
                                     const SourceFont& font) {
    if (symbols != nullptr) {
        // The symbols font comes first, but a sign it cannot supply falls back to the main font,
        // so it may cover just part of the symbol rows.
        if (auto symbol = placeSymbol(pair, code, *symbols)) {
            return symbol;
        }
    }
    return placeSymbol(pair, code, font);
}

char32_t OriginalForm(const SourceFont& font, char32_t simplified,
                      const ToTraditional& toTraditional) {
    if (!toTraditional) {
        return simplified;
    }
    const std::u32string traditional = toTraditional(simplified);
    // The length is tested before front() is read, so an empty conversion also falls back to the
    // simplified form. So does one of several characters, as a record holds one glyph, and one the
    // font cannot draw.
    if (traditional.size() == 1 && find(font, traditional.front()) != nullptr) {
        return traditional.front();
    }
    return simplified;
}

// Records are indexed by code point itself, with no offset: U+0041 is at index 0x41. Two passes
// fill them, the pair rules first, then the plain placement for whatever is left.
std::vector<Glyph> buildUnicodeSet(const SourceFont& font, const SourceFont* symbols, int& blank,
                                   int size) {
    constexpr auto Count = static_cast<std::size_t>(UnicodeGlyphCount);
    std::vector<Glyph> records(Count, Glyph(size));
    // The symbols of GB2312's own rows, by their pairs' rules.
    std::vector<bool> done(Count, false);
    for (int k = 1; k < FirstCharacterRecord; ++k) {
        const BytePair pair = RecordPair(k);
        const auto code = CodePointOfPair(pair);
        // Checked before any indexing, since the mapping may give no character or one beyond the
        // table.
        if (!code || *code >= Count) {
            continue;
        }
        if (const auto symbol = placeSymbolFrom(pair, *code, symbols, font)) {
            records[*code] = *symbol;
            // Marked only on success, so a symbol the pair rules could not place gets a second
            // chance below and is counted blank only if that fails too.
            done[*code] = true;
        }
    }
    // The caller's value is overwritten, not added to.
    blank = 0;
    for (char32_t code = 0; code < Count; ++code) {
        if (done[code]) {
            continue;
        }
        // The symbols' font draws the Latin half too: ASCII's signs.
        const bool latin = code >= 0x20 && code <= 0x7E && symbols != nullptr;
        // The flag already includes the null test, so symbols is dereferenced only when it was
        // given. A sign it lacks is still looked up in the main font.
        if (const SourceGlyph* glyph = latin ? find(*symbols, code) : nullptr) {
            records[code] = placeGlyph(code, *glyph);
        } else if (const SourceGlyph* glyph = find(font, code)) {
            records[code] = placeGlyph(code, *glyph);
        } else {
            ++blank;
        }
    }
    return records;
}

GlyphSets buildGlyphSets(const SourceFont& font, const ToTraditional& toTraditional,
                         const std::function<void(int record)>& progress, const SourceFont* symbols,
                         int size) {
    GlyphSets sets;
    sets.simplified.records.assign(static_cast<std::size_t>(GlyphTable::GlyphCount), Glyph(size));
    // Both sets start as equal, full-length tables of empty glyphs, so records skipped below stay
    // valid and comparable.
    sets.original.records = sets.simplified.records;
    for (int k = 1; k <= GlyphTable::GlyphCount; ++k) {
        if (progress) {
            progress(k);
        }
        const auto code = CodePointOfPair(RecordPair(k));
        if (!code) {
            // An empty pair is blank in both sets and skips the comparison, so it never counts as
            // differing.
            ++sets.simplified.blank;
            ++sets.original.blank;
            continue;
        }
        fill(sets.simplified, k, font, *code, symbols);
        // Only character records are converted; symbols use the same code in both sets.
        const char32_t original =
            k >= FirstCharacterRecord ? OriginalForm(font, *code, toTraditional) : *code;
        fill(sets.original, k, font, original, symbols);
        const auto index = static_cast<std::size_t>(k - 1);
        // The drawn glyphs are compared, not the codes, so a character whose two forms come out
        // alike is not counted.
        if (sets.simplified.records[index] != sets.original.records[index]) {
            ++sets.differing;
        }
    }
    return sets;
}

} // namespace tessavue::mkfont
