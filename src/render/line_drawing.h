// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/glyph_table.h"
#include "render/cell_metrics.h"
#include "render/colour.h"
#include "render/surface.h"
#include "text/byte_range.h"
#include "text/document.h"

#include <cstdint>
#include <span>

namespace tessavue {

// The paper of the sentence read aloud: a pale yellow, as a highlighter's.
inline constexpr Colour SpokenHighlight = colourOf(0xFF, 0xEE, 0x99);

// What line and glyph drawing read, made afresh for each drawing from the
// window's state: the surface, the text and its layout, the glyphs and the
// two settings that reach the drawing. The fill colour and the text font's
// colour are the surface's own.
struct Drawing {
    Surface& surface;
    const Document& doc;
    const GlyphTable& glyphs;
    Colour ForeColour = clGreen;
    std::int16_t LineGap = 6;
    // Characters drawn inverted, ink and paper swapped: a match found, the
    // selection. Sorted or not, overlapping or not.
    std::span<const ByteRange> Marks = {};
    // The text in another script that the glyphs are drawn from, every
    // character at the same offset as in `doc` (encoding/script_form.h),
    // for the bytes of ShownRange (the rest drawn as doc writes them); null
    // to draw doc's own. The layout, the marks and which bytes draw are
    // always doc's.
    const Document* Shown = nullptr;
    ByteRange ShownRange{};
    // The sentence being read aloud: its characters drawn on cells of
    // SpokenPaper (those of a mark inverted, as ever).
    ByteRange Spoken{};
    Colour SpokenPaper = SpokenHighlight;
    // A column of vertical text: single-byte characters turned a quarter
    // clockwise (Surface::drawTextTurned), the pen moving down.
    bool Vertical = false;
    // Origin of the glyph being painted, taken from the pen before each glyph.
    int GlyphX = 0;
    int GlyphY = 0;
};

// The page's measures for the glyphs it is drawn with.
inline CellMetrics CellsOf(const Drawing& d) {
    return {d.glyphs.side()};
}

// How a character of the text is drawn: a glyph (a lead byte with its
// pair), a single byte in the text font, or nothing at all (CR, LF, and a
// lead byte that ends the text, which has no pair).
enum class CharDrawing { Glyph, TextChar, Nothing };
struct PageChar {
    CharDrawing drawn = CharDrawing::Nothing;
    // Its bytes in the text: 2 for a glyph, else 1.
    std::int32_t length = 1;
};

// Draws the character at `pos` (of `c`) from the pen as DrawLine does,
// inverted when one of the marks holds it: for lines and columns alike.
void DrawCharAt(Drawing& d, std::int32_t pos, PageChar c, bool anyMarked);
// Whether any of the marks holds a byte of [from, to).
bool AnyMarkIn(const Drawing& d, std::int32_t from, std::int32_t to);

// The character at `pos`, as DrawLine draws it and as the character under
// a point is found: the one rule for both.
PageChar PageCharAt(const Document& doc, std::int32_t pos);

// How far the pen moves past `c`: a glyph its cell (16 pixels unless the
// glyphs are larger), a single byte `textCharWidth` (the text font's cell),
// nothing 0.
constexpr int PageCharWidth(PageChar c, int textCharWidth, int cellSize = GlyphSize) {
    switch (c.drawn) {
    case CharDrawing::Glyph:
        return cellSize;
    case CharDrawing::TextChar:
        return textCharWidth;
    default:
        return 0;
    }
}

// Paints glyph k (1 to 7426) in ForeColour at (GlyphX, GlyphY): its rows go
// to GlyphY + 1 to GlyphY + 16, its columns to GlyphX to GlyphX + 15 (for
// larger glyphs the same scaled: CellMetrics::inkTop, and the glyph's side).
// Clear bits leave the page as it was.
void DrawGlyph(Drawing& d, int k);

// Paints glyph k at the pen and moves the pen right by its cell.
void DrawGlyphAtPen(Drawing& d, int k);

// Draws single-byte character c at the pen in the text font and moves the pen
// past it. CR and LF draw nothing and keep the pen.
void DrawTextChar(Drawing& d, std::uint8_t c);

// Draws the characters of [begin, end) from the pen as DrawLine draws them,
// none inverted, and leaves the pen after them.
void DrawRun(Drawing& d, std::int32_t begin, std::int32_t end);

// The end of the first `count` characters that draw something from
// `begin`, stopping at `end`.
std::int32_t EndOfCharacters(const Document& doc, std::int32_t begin, std::int32_t end, int count);

// Draws line n (counted from 1, 1 to LineCount) from the pen, then moves the
// pen to x = 20, 16 + LineGap pixels lower (at another glyph size, as
// CellMetrics scales them). A byte of 0x80 or above takes the
// next byte as its pair; a lead byte that is the text's very last byte has no
// pair inside the text and draws nothing. A character that starts inside one
// of the Marks is drawn inverted: its cell in ForeColour, its ink in the
// fill colour.
void DrawLine(Drawing& d, std::int32_t n);

} // namespace tessavue
