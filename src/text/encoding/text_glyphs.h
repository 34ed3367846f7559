// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/fonts.h"
#include "text/document.h"

#include <vector>

namespace tessavue {

// The glyphs a text is drawn with, in either set. A text shown as read is
// drawn exactly as the glyph file of its set draws it (rows A8 and A9 from
// the Unicode file when there is one). A converted text, with the Unicode
// file there, draws GB2312's characters from cclib.16 in both sets (the file
// wrote them in those forms; cclibf.16's one traditional form for each
// would write some wrongly), and its own characters (Document::
// OwnCharacters): in the original set as written, from the Unicode file; in
// the simplified set as their simplified form where GB2312 has it, else as
// written. Without the Unicode file a converted text's own characters are
// drawn as their simplified form, or as 〓, from the set's file.

// Whether `doc` is drawn from cclib.16 (else cclibf.16), or the same at
// another size, in the set that FontSimp says.
bool DrawnFromSimplifiedFile(const FontFiles& fonts, bool FontSimp, const Document& doc,
                             bool haveUnicode, int size = BaseGlyphSize);

// Makes `table`'s own glyphs those of `doc` in the set FontSimp says: rows
// A8 and A9, and the text's own characters. The table holds the file that
// DrawnFromSimplifiedFile names.
void DrawTextsOwnGlyphs(GlyphTable& table, const Document& doc, const UnicodeGlyphs& unicode,
                        bool FontSimp);

// Both: loads the file the text is drawn from into `table` (LoadFont, which
// raises as it does) and draws the text's own glyphs.
void LoadGlyphsForText(const FontFiles& fonts, bool FontSimp, const Document& doc,
                       const UnicodeGlyphs& unicode, GlyphTable& table);

// The glyphs of a text shown in another script (ScriptForm::shown): every
// character as itself, GB2312's from cclib.16, the others from the Unicode
// file. Loads cclib.16 into `table`, raising as LoadFont does.
void LoadGlyphsForScript(const FontFiles& fonts, const Document& shown,
                         const UnicodeGlyphs& unicode, GlyphTable& table);

} // namespace tessavue
