// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/fonts.h"
#include "glyphs/glyph_table.h"
#include "text/document.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The glyphs the page draws with: the glyph file of the set in use, rows A8
// and A9 and a converted text's own characters from the Unicode glyph file.
// Blank glyphs stand in while no table could be made.
class PageGlyphs {
public:
    // Loads the glyph file of the set chosen (the page draws from the table
    // as it fills: a file cut short still shows the glyphs it holds) and
    // the Unicode glyph file, when it is there. Raises RunTimeError as
    // LoadFont does.
    void loadFiles(const tessavue::FontFiles& fonts, bool FontSimp, const tessavue::Document& doc);
    // The glyphs `doc` is drawn with in the set chosen; nothing before
    // loadFiles(). The file is read again only when the text needs the
    // other one: a file that cannot be read whole says so once, not at every
    // open.
    void prepareFor(const tessavue::Document& doc, bool FontSimp);
    // The glyphs of a text shown in another script (`shown`, the form's
    // text): every character as itself, GB2312's from cclib.16 and the
    // others from the Unicode glyph file, whatever the set.
    void prepareForScript(const tessavue::Document& shown);
    // The marks set as columns set them (glyphs/vertical_forms.h), on the
    // glyphs prepared last; after each prepare again.
    void setVertical(bool vertical);
    // Whether the Unicode glyph file was read: a script needs it.
    bool haveUnicode() const { return !unicode_.empty(); }
    // The side of the glyphs drawn: 16, or a larger size whose files are
    // there. Loads that size's files (the set chosen and the Unicode file);
    // the caller prepares the glyphs for its text again. Raises RunTimeError
    // as LoadFont does, keeping the size it had.
    void setSize(int size, bool FontSimp);
    int size() const { return size_; }
    // The first file a page of `size` pixels lacks in the set FontSimp
    // chooses; empty when it can be drawn (16 always can).
    std::string missingAt(int size, bool FontSimp) const;
    // Single-byte characters 0x00 to 0x7F as the page draws them at a larger
    // size: the Unicode file's half-width glyphs, each moved to its cell's
    // left, made once a size. Empty at 16 pixels, where the text font draws
    // them.
    const std::vector<tessavue::Glyph>& textGlyphs() const { return textGlyphs_; }
    // A table of the caller's, in place of the files' (the tests' glyphs).
    void use(std::unique_ptr<tessavue::GlyphTable> table);

    const tessavue::GlyphTable& table() const;
    const tessavue::FontFiles& fonts() const { return fonts_; }

private:
    tessavue::GlyphTable& writable();
    // The Unicode glyph file of the size drawn, and the single bytes from it.
    void useUnicodeFile();

    std::unique_ptr<tessavue::GlyphTable> table_;
    tessavue::FontFiles fonts_;
    bool loaded_ = false;
    // The Unicode glyph file's glyphs, when it is there.
    tessavue::UnicodeGlyphs unicode_;
    // Which glyph file the table holds: cclib.16 (true) or cclibf.16.
    std::optional<bool> file_;
    int size_ = tessavue::BaseGlyphSize;
    std::vector<tessavue::Glyph> textGlyphs_;
};
