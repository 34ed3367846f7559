// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/glyph_table.h"
#include "render/colour.h"
#include "text/document.h"
#include "text/encoding/script_form.h"

#include <QImage>
#include <cstdint>

// The first characters of line `n` (from 1) as an image drawn as the page
// draws them, glyphs from the glyph files: so that a list of lines reads on
// a machine without a Chinese font; with `form`, in the script the page
// shows it in (Drawing::Shown).
inline constexpr int LineStartCharacters = 20;
QImage LineStartImage(const tessavue::Document& doc, std::int32_t n,
                      const tessavue::GlyphTable& glyphs, tessavue::Colour ink,
                      tessavue::Colour paper, const tessavue::encoding::ScriptForm* form = nullptr);

// The characters of [begin, end) of the text, at most `chars` of them, as an
// image drawn as the page draws them (a chapter's title).
QImage TextRunImage(const tessavue::Document& doc, std::int32_t begin, std::int32_t end, int chars,
                    const tessavue::GlyphTable& glyphs, tessavue::Colour ink,
                    tessavue::Colour paper, const tessavue::encoding::ScriptForm* form = nullptr);
