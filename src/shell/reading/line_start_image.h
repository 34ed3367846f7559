// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/glyph_table.h"
#include "render/colour.h"
#include "text/document.h"
#include "text/encoding/script_form.h"

#include <QImage>
#include <cstdint>
#include <vector>

class PageView;

// The glyphs a list's lines are drawn with, as the page draws them: its
// table, its single bytes at a larger glyph size, and its pixels to one of
// the window's (the image shown at its logical size, finely).
struct ListGlyphs {
    const tessavue::GlyphTable& table;
    const std::vector<tessavue::Glyph>& textGlyphs;
    int pixelRatio = 1;
};
ListGlyphs ListGlyphsOf(const PageView& page);

// The first characters of line `n` (from 1) as an image drawn as the page
// draws them, glyphs from the glyph files: so that a list of lines reads on
// a machine without a Chinese font; with `form`, in the script the page
// shows it in (Drawing::Shown).
inline constexpr int LineStartCharacters = 20;
QImage LineStartImage(const tessavue::Document& doc, std::int32_t n, const ListGlyphs& glyphs,
                      tessavue::Colour ink, tessavue::Colour paper,
                      const tessavue::encoding::ScriptForm* form = nullptr);

// The characters of [begin, end) of the text, at most `chars` of them, as an
// image drawn as the page draws them (a chapter's title), its cells the
// page's.
QImage TextRunImage(const tessavue::Document& doc, std::int32_t begin, std::int32_t end, int chars,
                    const ListGlyphs& glyphs, tessavue::Colour ink, tessavue::Colour paper,
                    const tessavue::encoding::ScriptForm* form = nullptr);
