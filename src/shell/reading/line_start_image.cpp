// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/line_start_image.h"

#include "page/client_area.h"
#include "qt_surface/image_surface.h"
#include "render/line_drawing.h"
#include "text/characters.h"

using namespace tessavue;

namespace {

// The image drawn, shown at `ratio` of its pixels to one of the window's.
QImage shownAt(const ImageSurface& surface, int ratio) {
    // A deep copy: the surface is a local of the caller and gone once that returns. At ratio 2 an
    // image 420 pixels wide takes 210 of the window's.
    QImage image = surface.image().copy();
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

// The result refers to the page's glyphs and does not copy them, so it must not outlive them.
ListGlyphs ListGlyphsOf(const PageView& page) {
    return {page.glyphs().table(), page.glyphs().textGlyphs(), page.pixelRatio()};
}

QImage TextRunImage(const Document& doc, std::int32_t begin, std::int32_t end, int chars,
                    const ListGlyphs& glyphs, Colour ink, Colour paper,
                    const encoding::ScriptForm* form) {
    const CellMetrics cells{glyphs.table.side()};
    // One cell more than the characters need, half of it on each side: 20 characters in cells of
    // 16 make 336 pixels, the text starting at 8.
    ImageSurface surface(QSize(chars * cells.size + cells.size, cells.size + cells.scaled(2)));
    surface.useTextGlyphs(glyphs.textGlyphs);
    surface.setFillColour(paper);
    surface.setTextColour(ink);
    // Reaches past every edge, so that an outline falls outside the image.
    surface.rectangle(-1, -1, surface.image().width() + 1, surface.image().height() + 1);
    // A bad or empty range gives blank paper of the usual size.
    if (begin < 0 || end > doc.TextSize || begin >= end) {
        return shownAt(surface, glyphs.pixelRatio);
    }
    Drawing d{surface, doc, glyphs.table, ink, 0};
    if (form != nullptr) {
        d.Shown = &form->shown;
        d.ShownRange = form->converted;
    }
    surface.setPenPos({cells.size / 2, 0});
    DrawRun(d, begin, EndOfCharacters(doc, begin, end, chars));
    return shownAt(surface, glyphs.pixelRatio);
}

QImage LineStartImage(const Document& doc, std::int32_t n, const ListGlyphs& glyphs, Colour ink,
                      Colour paper, const encoding::ScriptForm* form) {
    if (n < 1 || n > doc.LineCount()) {
        return TextRunImage(doc, 0, 0, LineStartCharacters, glyphs, ink, paper);
    }
    // Lines count from 1, the table from 0.
    return TextRunImage(doc, doc.LineTable.at(n - 1), LineEnd(doc, n), LineStartCharacters, glyphs,
                        ink, paper, form);
}
