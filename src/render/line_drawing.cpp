// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/line_drawing.h"

#include "base/gb2312_bytes.h"
#include "text/characters.h"
#include "text/typeset.h"

#include <algorithm>

namespace tessavue {

namespace {

// A cell all ink, of the drawing's glyph size.
Glyph solidCell(const Drawing& d) {
    Glyph solid(d.glyphs.side());
    solid.fill(0xFF);
    return solid;
}

// Scans the whole list, because Marks may be unsorted and may overlap. Only pos is tested, so a
// glyph counts as marked by its first byte alone.
bool marked(const Drawing& d, std::int32_t pos) {
    return std::any_of(d.Marks.begin(), d.Marks.end(),
                       [pos](const ByteRange& mark) { return mark.contains(pos); });
}

// Lets a caller ask once per line whether marks matter at all. The answer goes to DrawCharAt as
// anyMarked, which spares unmarked lines a scan of Marks for each character.
bool anyMarkIn(const Drawing& d, std::int32_t from, std::int32_t to) {
    return std::any_of(d.Marks.begin(), d.Marks.end(),
                       [from, to](const ByteRange& mark) { return mark.overlaps(from, to); });
}

// Swaps the surface's own text and fill colours, not ForeColour, which serves glyphs only. Both
// are put back after the character, since later drawing reads its colours from the surface.
void drawInvertedText(Drawing& d, std::uint8_t c) {
    if (c == 0x0D || c == 0x0A) {
        return;
    }
    Surface& s = d.surface;
    const Colour ink = s.textColour();
    const Colour paper = s.fillColour();
    s.setTextColour(paper);
    s.setFillColour(ink);
    d.Vertical ? s.drawTextTurned(c) : s.drawText(c);
    s.setTextColour(ink);
    s.setFillColour(paper);
}

// Takes the glyph's origin from the pen, paints, and moves the pen past
// the glyph.
template <class Paint> void glyphAtPen(Drawing& d, Paint paint) {
    const PenPos pen = d.surface.penPos();
    d.GlyphX = pen.x;
    d.GlyphY = pen.y;
    paint();
    // The new pen position comes from GlyphX and GlyphY, so paint must leave both as it found
    // them. The pen goes right even when Vertical is set; DrawColumn places the pen afresh before
    // each character and so doesn't depend on this.
    d.GlyphX += d.glyphs.side();
    d.surface.setPenPos({d.GlyphX, d.GlyphY});
}

void drawInvertedGlyph(Drawing& d, int k) {
    glyphAtPen(d, [&d, k] {
        // Two passes: the whole cell in ForeColour, then the glyph's ink over it in the fill
        // colour. The order matters, as the solid cell would cover a glyph painted first.
        const int top = d.GlyphY + CellsOf(d).inkTop();
        d.surface.setPixelBlock(d.GlyphX, top, solidCell(d), d.ForeColour);
        d.surface.setPixelBlock(d.GlyphX, top, d.glyphs.glyph(k), d.surface.fillColour());
    });
}

// The glyph number of the pair at `pos`: the shown text's where there is
// one, else the text's own.
int glyphNumberAt(const Drawing& d, std::int32_t pos) {
    const std::uint8_t* text = d.Shown != nullptr && pos + 1 < d.Shown->TextSize
                                   ? d.Shown->TextBuffer.get()
                                   : d.doc.TextBuffer.get();
    return d.glyphs.numberOf(text[pos], text[pos + 1]);
}

} // namespace

void DrawGlyph(Drawing& d, int k) {
    // Ink starts one pixel (scaled) below the glyph's origin.
    d.surface.setPixelBlock(d.GlyphX, d.GlyphY + CellsOf(d).inkTop(), d.glyphs.glyph(k),
                            d.ForeColour);
}

void DrawGlyphAtPen(Drawing& d, int k) {
    glyphAtPen(d, [&d, k] { DrawGlyph(d, k); });
}

void DrawTextChar(Drawing& d, std::uint8_t c) {
    if (c == 0x0D || c == 0x0A) {
        return;
    }
    d.Vertical ? d.surface.drawTextTurned(c) : d.surface.drawText(c);
}

// Expects pos at the first byte of a character; started on the second byte of a pair, it would
// misread the rest. For the four bytes 41 B0 A1 B0 it gives a TextChar of length 1 at 0, a Glyph
// of length 2 at 1, and Nothing of length 1 at 3. The length is never 0, so loops that add it move
// forward.
PageChar PageCharAt(const Document& doc, std::int32_t pos) {
    const std::uint8_t b = doc.TextBuffer[pos];
    if (!gb2312::leadsPair(b)) {
        return {b == 0x0D || b == 0x0A ? CharDrawing::Nothing : CharDrawing::TextChar, 1};
    }
    // The limit is the end of the text, not of the line or run being walked.
    if (pos + 1 < doc.TextSize) {
        return {CharDrawing::Glyph, 2};
    }
    // A lead byte that ends the text has no pair to draw.
    return {CharDrawing::Nothing, 1};
}

// Consults neither Marks nor Spoken, so a run has no highlight either, unlike the characters that
// go through DrawCharAt.
void DrawRun(Drawing& d, std::int32_t begin, std::int32_t end) {
    const std::uint8_t* text = d.doc.TextBuffer.get();
    for (std::int32_t pos = begin; pos < end;) {
        const PageChar c = PageCharAt(d.doc, pos);
        if (c.drawn == CharDrawing::TextChar) {
            DrawTextChar(d, text[pos]);
        } else if (c.drawn == CharDrawing::Glyph) {
            DrawGlyphAtPen(d, glyphNumberAt(d, pos));
        }
        pos += c.length;
    }
}

// Hidden characters are passed over without using up the count. For "AB", CR, LF, "C" from 0, a
// count of 3 returns 5, while a count of 2 returns 2, before the CR. A count of 0 or less returns
// begin.
std::int32_t EndOfCharacters(const Document& doc, std::int32_t begin, std::int32_t end, int count) {
    std::int32_t pos = begin;
    while (pos < end && count > 0) {
        const PageChar c = PageCharAt(doc, pos);
        count -= c.drawn == CharDrawing::Nothing ? 0 : 1;
        pos += c.length;
    }
    return pos;
}

namespace {

// A character of the sentence read aloud: on its highlight's paper.
void drawSpokenChar(Drawing& d, std::int32_t pos, PageChar c) {
    const std::uint8_t* text = d.doc.TextBuffer.get();
    Surface& s = d.surface;
    if (c.drawn == CharDrawing::TextChar) {
        if (text[pos] == 0x0D || text[pos] == 0x0A) {
            return;
        }
        // Only the paper changes here; the ink stays the surface's text colour. The old paper is
        // restored for the characters after the sentence.
        const Colour paper = s.fillColour();
        s.setFillColour(d.SpokenPaper);
        d.Vertical ? s.drawTextTurned(text[pos]) : s.drawText(text[pos]);
        s.setFillColour(paper);
    } else if (c.drawn == CharDrawing::Glyph) {
        const int k = glyphNumberAt(d, pos);
        glyphAtPen(d, [&d, k] {
            // Paper first, then ink: DrawGlyph paints set bits only, so the highlight shows
            // through around the strokes.
            d.surface.setPixelBlock(d.GlyphX, d.GlyphY + CellsOf(d).inkTop(), solidCell(d),
                                    d.SpokenPaper);
            DrawGlyph(d, k);
        });
    }
}

} // namespace

// A mark wins over the spoken sentence, so a selection stays visible inside it. With anyMarked
// false the marks aren't looked at and nothing is inverted, so a caller must pass true whenever a
// mark may touch the line.
void DrawCharAt(Drawing& d, std::int32_t pos, PageChar c, bool anyMarked) {
    const std::uint8_t* text = d.doc.TextBuffer.get();
    const bool inverted = anyMarked && marked(d, pos);
    if (!inverted && d.Spoken.contains(pos)) {
        drawSpokenChar(d, pos, c);
    } else if (c.drawn == CharDrawing::TextChar) {
        inverted ? drawInvertedText(d, text[pos]) : DrawTextChar(d, text[pos]);
    } else if (c.drawn == CharDrawing::Glyph) {
        const int k = glyphNumberAt(d, pos);
        inverted ? drawInvertedGlyph(d, k) : DrawGlyphAtPen(d, k);
    }
}

bool AnyMarkIn(const Drawing& d, std::int32_t from, std::int32_t to) {
    return anyMarkIn(d, from, to);
}

namespace {

// A typeset line: its indent, then the characters it shows.
void drawShownLine(Drawing& d, std::int32_t start, std::int32_t end, bool anyMarked) {
    ShownLine line(d.doc, start, end);
    const PenPos pen = d.surface.penPos();
    // The indent is counted in whole glyph cells: 2 cells of 16 pixels move the pen 32 pixels
    // right.
    d.surface.setPenPos({pen.x + line.indentCells() * d.glyphs.side(), pen.y});
    ShownChar c;
    while (line.next(c)) {
        // A character that isn't shown leaves the pen alone, so the next one closes up to the one
        // before. shownCharAt and walkColumn skip the same characters, which keeps hit testing in
        // step with drawing.
        if (c.shown) {
            DrawCharAt(d, c.pos, PageCharAt(d.doc, c.pos), anyMarked);
        }
    }
}

} // namespace

void DrawLine(Drawing& d, std::int32_t n) {
    const Document& doc = d.doc;
    const std::int32_t start = doc.LineTable.at(n - 1);
    const std::int32_t end = LineEnd(doc, n);
    const bool anyMarked = anyMarkIn(d, start, end);
    if (!doc.Typeset.plain()) {
        drawShownLine(d, start, end, anyMarked);
    } else {
        // The count is 32-bit: a line may be longer than a 16-bit count
        // reaches when the line width comes from a hand-edited profile.
        for (std::int32_t pos = start; pos < end;) {
            const PageChar c = PageCharAt(doc, pos);
            DrawCharAt(d, pos, c, anyMarked);
            pos += c.length;
        }
    }
    // Takes y from the pen as the characters left it, so drawing a line must not move the pen
    // down. DrawPage sets the pen once and relies on this step for each later line: with 16-pixel
    // glyphs and a LineGap of 6, 22 pixels.
    const PenPos pen = d.surface.penPos();
    const CellMetrics cells = CellsOf(d);
    d.surface.setPenPos({cells.lineLeft(), pen.y + cells.lineStep(d.LineGap)});
}

} // namespace tessavue
