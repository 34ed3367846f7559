// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/line_start_image.h"

#include "qt_surface/image_surface.h"
#include "render/line_drawing.h"
#include "text/characters.h"

using namespace tessavue;

QImage LineStartImage(const Document& doc, std::int32_t n, const GlyphTable& glyphs, Colour ink,
                      Colour paper) {
    ImageSurface surface(QSize(LineStartCharacters * GlyphSize + 16, GlyphSize + 2));
    surface.setFillColour(paper);
    surface.setTextColour(ink);
    surface.rectangle(-1, -1, surface.image().width() + 1, surface.image().height() + 1);
    if (n < 1 || n > doc.LineCount()) {
        return surface.image().copy();
    }
    Drawing d{surface, doc, glyphs, ink, 0};
    const std::int32_t start = doc.LineTable.at(n - 1);
    surface.setPenPos({8, 0});
    DrawRun(d, start, EndOfCharacters(doc, start, LineEnd(doc, n), LineStartCharacters));
    return surface.image().copy();
}
