// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/page_glyphs.h"

#include "base/run_time_error.h"
#include "glyphs/half_width.h"
#include "glyphs/vertical_forms.h"
#include "text/encoding/text_glyphs.h"

#include <new>

using namespace tessavue;

// Makes the table at the current size when first needed. The allocation returns null instead of
// throwing, so that running out of memory is raised as a RunTimeError like the other failures
// here.
GlyphTable& PageGlyphs::writable() {
    if (!table_) {
        table_.reset(new (std::nothrow) GlyphTable(size_));
        if (!table_) {
            throw RunTimeError(errors::OutOfMemory);
        }
    }
    return *table_;
}

const GlyphTable& PageGlyphs::table() const {
    // One shared blank table, so callers get a valid reference before anything is loaded.
    static const GlyphTable blank;
    return table_ ? *table_ : blank;
}

void PageGlyphs::use(std::unique_ptr<GlyphTable> table) {
    table_ = std::move(table);
}

void PageGlyphs::loadFiles(const FontFiles& fonts, bool FontSimp, const Document& doc) {
    fonts_ = fonts;
    loaded_ = true;
    GlyphTable& table = writable();
    // Noted before the load: if LoadFont throws, prepareFor() still sees this file as the current
    // one and does not read it again.
    file_ = FontSimp;
    LoadFont(fonts_, FontSimp, table);
    useUnicodeFile();
    DrawTextsOwnGlyphs(table, doc, unicode_, FontSimp);
}

void PageGlyphs::prepareFor(const Document& doc, bool FontSimp) {
    if (!loaded_) {
        return;
    }
    const bool file = DrawnFromSimplifiedFile(fonts_, FontSimp, doc, !unicode_.empty(), size_);
    if (file_ != file) {
        file_ = file;
        LoadFont(fonts_, file, writable());
    }
    DrawTextsOwnGlyphs(writable(), doc, unicode_, FontSimp);
}

void PageGlyphs::prepareForScript(const Document& shown) {
    if (!loaded_) {
        return;
    }
    // Also true while file_ is empty, so the file is read when none has been noted yet.
    if (file_ != true) {
        file_ = true;
        LoadFont(fonts_, true, writable());
    }
    DrawTextsOwnGlyphs(writable(), shown, unicode_, false);
}

void PageGlyphs::setVertical(bool vertical) {
    if (vertical && table_) {
        DrawVerticalForms(*table_, unicode_);
    }
}

void PageGlyphs::setSize(int size, bool FontSimp) {
    if (size == size_ || !loaded_) {
        return;
    }
    // Filled apart from the table in use: if LoadFont throws, table_, file_ and size_ are all
    // unchanged.
    auto table = std::make_unique<GlyphTable>(size);
    LoadFont(fonts_, FontSimp, *table);
    table_ = std::move(table);
    file_ = FontSimp;
    size_ = size;
    // Comes after size_ is set, because it loads the glyphs for that size.
    useUnicodeFile();
}

void PageGlyphs::useUnicodeFile() {
    unicode_ = LoadUnicodeGlyphs(fonts_, size_);
    textGlyphs_ = size_ == BaseGlyphSize ? std::vector<Glyph>{} : HalfWidthTextGlyphs(unicode_);
}

std::string PageGlyphs::missingAt(int size, bool FontSimp) const {
    if (size == BaseGlyphSize) {
        return {};
    }
    return MissingFileAt(fonts_, FontSimp, size);
}
