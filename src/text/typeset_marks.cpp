// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/typeset_marks.h"

#include <array>

namespace tessavue::typeset {
namespace {

// The classes of rows A1 (punctuation) and A3 (full-width ASCII) by the
// pair's second byte, 0xA1 to 0xFE.
using Row = std::array<std::uint8_t, 94>;

// Classes are added with OR, so repeated marks on one byte accumulate. `trail` must lie in 0xA1 to
// 0xFE, since the index is not checked.
constexpr void mark(Row& row, std::uint8_t trail, std::uint8_t classes) {
    row[trail - 0xA1] |= classes;
}

constexpr Row punctuationRow() {
    Row row{};
    mark(row, 0xA1, Blank);                  // 　
    mark(row, 0xA2, NoStart);                // 、
    mark(row, 0xA3, NoStart | EndsSentence); // 。
    mark(row, 0xA4, NoStart);                // ·
    mark(row, 0xAA, NoStart);                // —
    mark(row, 0xAB, NoStart);                // ～
    mark(row, 0xAD, NoStart | EndsSentence); // …
    mark(row, 0xAE, NoEnd);                  // ‘
    mark(row, 0xAF, NoStart | Closes);       // ’
    mark(row, 0xB0, NoEnd);                  // “
    mark(row, 0xB1, NoStart | Closes);       // ”
    // Each opening mark sits on an even byte with its closing partner on the next: 0xB2 opens and
    // 0xB3 closes, up to 0xBE and 0xBF.
    for (std::uint8_t opening = 0xB2; opening <= 0xBE; opening += 2) {
        mark(row, opening, NoEnd);                // 〔〈《「『〖【
        mark(row, opening + 1, NoStart | Closes); // 〕〉》」』〗】
    }
    return row;
}

// The full-width forms of ASCII's marks, at 0x80 above the ASCII byte.
constexpr std::uint8_t asciiClass(std::uint8_t b) {
    switch (b) {
    case '!':
    case '?':
    case '.':
        return NoStart | EndsSentence;
    case ',':
    case ';':
    case ':':
    case '%':
        return NoStart;
    case ')':
    case ']':
    case '}':
        return NoStart | Closes;
    case '(':
    case '[':
    case '{':
        return NoEnd;
    case ' ':
    case '\t':
    case '\r':
        return Blank;
    default:
        return (b >= '0' && b <= '9') || (b >= 0x41 && b <= 0x7A) ? std::uint8_t{Word}
                                                                  : std::uint8_t{NoClass};
    }
}

constexpr Row fullWidthRow() {
    Row row{};
    for (int b = 0x21; b <= 0x7E; ++b) {
        // '!' (0x21) lands at index 0 and '~' (0x7E) at 93, which fills the row exactly. Word is
        // masked off, so full-width letters and digits end up with NoClass, unlike their ASCII
        // forms.
        row[b + 0x80 - 0xA1] = asciiClass(static_cast<std::uint8_t>(b)) & ~Word;
    }
    return row;
}

constexpr std::array<std::uint8_t, 128> asciiTable() {
    std::array<std::uint8_t, 128> table{};
    for (int b = 0; b < 128; ++b) {
        table[b] = asciiClass(static_cast<std::uint8_t>(b));
    }
    return table;
}

} // namespace

// The extern declarations in the header give these const arrays external linkage; without them
// each would be private to this source file.
const std::array<std::uint8_t, 128> AsciiClasses = asciiTable();
const std::array<std::uint8_t, 94> PunctuationClasses = punctuationRow();
const std::array<std::uint8_t, 94> FullWidthClasses = fullWidthRow();

} // namespace tessavue::typeset
