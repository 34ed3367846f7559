// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/vertical_forms.h"

#include <algorithm>
#include <cstdint>

namespace tessavue {
namespace {

// One GB2312 character by its two bytes. In the two tables of marks that are only moved, `form` is
// 0 and unused.
struct Mark {
    std::uint8_t first;
    std::uint8_t second;
    // The vertical form's code point, 0 for none.
    char32_t form;
};

// The brackets, quotation marks, dash and ellipsis, with their forms.
constexpr Mark Turned[] = {
    {0xA3, 0xA8, 0xFE35}, {0xA3, 0xA9, 0xFE36}, // （）
    {0xA3, 0xFB, 0xFE37}, {0xA3, 0xFD, 0xFE38}, // ｛｝
    {0xA1, 0xB2, 0xFE39}, {0xA1, 0xB3, 0xFE3A}, // 〔〕
    {0xA1, 0xBE, 0xFE3B}, {0xA1, 0xBF, 0xFE3C}, // 【】
    {0xA1, 0xB6, 0xFE3D}, {0xA1, 0xB7, 0xFE3E}, // 《》
    {0xA1, 0xB4, 0xFE3F}, {0xA1, 0xB5, 0xFE40}, // 〈〉
    {0xA1, 0xB8, 0xFE41}, {0xA1, 0xB9, 0xFE42}, // 「」
    {0xA1, 0xBA, 0xFE43}, {0xA1, 0xBB, 0xFE44}, // 『』
    {0xA3, 0xDB, 0xFE47}, {0xA3, 0xDD, 0xFE48}, // ［］
    {0xA1, 0xB0, 0},      {0xA1, 0xB1, 0},      // “”
    {0xA1, 0xAE, 0},      {0xA1, 0xAF, 0},      // ‘’
    {0xA1, 0xAA, 0xFE31}, {0xA1, 0xAD, 0xFE19}, // — …
};

// 、。，． to the upper right quarter; ：；！？ to the centre.
constexpr Mark UpperRight[] = {{0xA1, 0xA2, 0}, {0xA1, 0xA3, 0}, {0xA3, 0xAC, 0}, {0xA3, 0xAE, 0}};
constexpr Mark Centred[] = {{0xA3, 0xBA, 0}, {0xA3, 0xBB, 0}, {0xA3, 0xA1, 0}, {0xA3, 0xBF, 0}};

// Goes through numberOf, so a glyph already set by drawPairWith is the one returned. The reference
// may dangle once drawPairWith adds another glyph.
const Glyph& fileGlyph(const GlyphTable& table, const Mark& mark) {
    return table.glyph(table.numberOf(mark.first, mark.second));
}

} // namespace

Glyph TurnedClockwise(const Glyph& glyph) {
    const int side = glyph.side();
    Glyph turned(side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (glyph.inkAt(x, y)) {
                // Row y becomes column side - 1 - y, and x becomes the row: at 16 pixels (3, 0)
                // lands on (15, 3).
                turned.setInk(side - 1 - y, x);
            }
        }
    }
    return turned;
}

Glyph InkCentredOn(const Glyph& glyph, int centreX, int centreY) {
    const int side = glyph.side();
    // Starting values outside the cell let the first ink pixel set all four edges; `right` still
    // at -1 afterwards means no ink.
    int left = side;
    int right = -1;
    int top = side;
    int bottom = -1;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (glyph.inkAt(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return glyph;
    }
    // The box's centre, in half pixels, is (left + right + 1, top + bottom + 1).
    const int dx = std::clamp((centreX - (left + right + 1)) / 2, -left, side - 1 - right);
    // The clamp keeps every moved pixel inside the cell, as setInk checks no bounds. With 16
    // pixels, ink in rows 10 to 13 and centreY 8, dy is (8 - 24) / 2 = -8, giving rows 2 to 5. An
    // odd difference loses its half pixel towards zero.
    const int dy = std::clamp((centreY - (top + bottom + 1)) / 2, -top, side - 1 - bottom);
    Glyph moved(side);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (glyph.inkAt(x, y)) {
                moved.setInk(x + dx, y + dy);
            }
        }
    }
    return moved;
}

// Run it once on a table whose marks are still the file's: a second run would start from the
// glyphs made by the first and turn “” again. forgetOwnGlyphs brings the file's marks back.
void DrawVerticalForms(GlyphTable& table, const UnicodeGlyphs& unicode) {
    // The centres below are in half pixels of the table's cell.
    const int side = table.side();
    // The file's glyphs first: the forms are made from them.
    std::vector<std::pair<Mark, Glyph>> made;
    for (const Mark& mark : Turned) {
        // A form of another size cannot go in this table, so it counts as missing. Missing forms
        // become a blank glyph, which the ink test below treats like a blank record in the file.
        const Glyph form = mark.form != 0 && mark.form < unicode.size() && unicode.side() == side
                               ? unicode[static_cast<std::size_t>(mark.form)]
                               : Glyph(side);
        made.emplace_back(mark, HasInk(form) ? form : TurnedClockwise(fileGlyph(table, mark)));
    }
    for (const Mark& mark : UpperRight) {
        // Three quarters across and one quarter down, in half pixels: (24, 8) for a 16-pixel cell.
        made.emplace_back(mark, InkCentredOn(fileGlyph(table, mark), side * 3 / 2, side / 2));
    }
    for (const Mark& mark : Centred) {
        made.emplace_back(mark, InkCentredOn(fileGlyph(table, mark), side, side));
    }
    // Set as the pairs' own glyphs, so the numbered glyphs from the font file keep their upright
    // shapes.
    for (const auto& [mark, glyph] : made) {
        table.drawPairWith(mark.first, mark.second, glyph);
    }
}

} // namespace tessavue
