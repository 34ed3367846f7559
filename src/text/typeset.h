// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/document.h"
#include "text/typesetting.h"

#include <cstdint>
#include <vector>

namespace tessavue {

// Lays the document's text out `NumC_Line` bytes wide as `how` says, each
// line start a byte offset into the text, which stays as it is: only the
// lines change. With every choice off this is sort_lines itself. Typeset,
// a line holds at most NumC_Line bytes' room (a line's first character is
// always taken), its blanks before a line end take none, and with the line
// limit the table raises "List index out of bounds" as sort_lines does.
// Long texts are laid out in pieces on several threads, with the same line
// starts.
void TypesetLines(Document& doc, std::int16_t NumC_Line, const Typesetting& how);

// Typesetting takes runs of pairs that decide nothing at once, unless
// `use` is false, when it walks every character: for the tests, which hold
// the two equal.
void UseTypesetShortcuts(bool use);

// The width in bytes that the text's lines are hard-wrapped at, found from
// its first WrapSample bytes: the length most long lines come to, when
// most lines of half of it or more come to about it and next to none are
// longer. 0 for a text that is not hard-wrapped.
inline constexpr std::int32_t WrapSample = 128 * 1024;
std::int32_t FindWrapWidth(const std::uint8_t* text, std::int32_t size);

// Whether the LF at `lf` is dropped, joining the line it ends to the next:
// the text is hard-wrapped at `wrapWidth`, the line before is about that
// long and does not end a sentence, the line after starts with no blank,
// and neither is a chapter heading.
// `memo`, when given, remembers the last line told a heading or not: one
// pass over a text asks of each line twice.
struct HeadingMemo {
    std::int32_t start = -1;
    bool heading = false;
};
bool JoinedBreak(const std::uint8_t* text, std::int32_t size, std::int32_t lf,
                 std::int32_t wrapWidth, HeadingMemo* memo = nullptr);

// One character of a display line as the page shows it: its bytes, and
// whether it is drawn at all (a blank before a line end, the blanks the
// indent replaces, CR and LF are not).
struct ShownChar {
    std::int32_t pos = 0;
    std::int32_t length = 1;
    bool shown = true;
};

// The characters of the display line [start, end) of `doc` as its layout
// shows them. For a typeset text, `indentCells()` full-width cells of
// indent come before the first; for the classic layout none, and every
// character is shown as DrawLine draws it.
class ShownLine {
public:
    ShownLine(const Document& doc, std::int32_t start, std::int32_t end);

    // The full-width cells of indent before the line's first character.
    int indentCells() const { return indent_; }
    // The next character, false after the last.
    bool next(ShownChar& c);

private:
    const Document& doc_;
    std::int32_t pos_;
    std::int32_t end_;
    // Blanks up to here are hidden (the leading ones the indent replaces);
    // those of a run reaching a line end are too.
    std::int32_t hiddenUntil_;
    // The end of the blank run last looked at, and whether it reaches a
    // line end.
    std::int32_t runEnd_ = -1;
    bool runHidden_ = false;
    int indent_ = 0;
};

// A text laid out as it arrives, typeset: as LayoutInParts, the lines that
// the bytes arrived so far decide, as TypesetLines lays them out in the
// whole text.
class TypesetInParts {
public:
    TypesetInParts(std::int16_t NumC_Line, const Typesetting& how) : width_(NumC_Line), how_(how) {}

    void advance(const std::uint8_t* text, std::int32_t arrived, bool whole,
                 std::vector<std::int32_t>& lines);
    // How the lines handed over were made; the wrap width once known.
    TypesetLayout layout() const { return known_ ? layout_ : TypesetLayout{how_, 0, 0}; }

private:
    std::int16_t width_;
    Typesetting how_;
    TypesetLayout layout_;
    bool known_ = false;
    std::int32_t next_ = 0;
    bool done_ = false;
};

} // namespace tessavue
