// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/line_start_image.h"

#include "qt_surface/image_surface.h"
#include "render/line_drawing.h"
#include "text/characters.h"

using namespace tessavue;

QImage TextRunImage(const Document& doc, std::int32_t begin, std::int32_t end, int chars,
                    const GlyphTable& glyphs, Colour ink, Colour paper,
                    const encoding::ScriptForm* form) {
    ImageSurface surface(QSize(chars * GlyphSize + 16, GlyphSize + 2));
    surface.setFillColour(paper);
    surface.setTextColour(ink);
    surface.rectangle(-1, -1, surface.image().width() + 1, surface.image().height() + 1);
    if (begin < 0 || end > doc.TextSize || begin >= end) {
        return surface.image().copy();
    }
    Drawing d{surface, doc, glyphs, ink, 0};
    if (form != nullptr) {
        d.Shown = &form->shown;
        d.ShownRange = form->converted;
    }
    surface.setPenPos({8, 0});
    DrawRun(d, begin, EndOfCharacters(doc, begin, end, chars));
    return surface.image().copy();
}

QImage LineStartImage(const Document& doc, std::int32_t n, const GlyphTable& glyphs, Colour ink,
                      Colour paper, const encoding::ScriptForm* form) {
    if (n < 1 || n > doc.LineCount()) {
        return TextRunImage(doc, 0, 0, LineStartCharacters, glyphs, ink, paper);
    }
    return TextRunImage(doc, doc.LineTable.at(n - 1), LineEnd(doc, n), LineStartCharacters, glyphs,
                        ink, paper, form);
}
