// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the typesetting knows of a character of GB2312: the marks that may
// not open or close a line, those that end a sentence, and blanks.

#include <array>
#include <cstdint>

namespace tessavue::typeset {

enum CharClass : std::uint8_t {
    NoClass = 0,
    // A closing or pausing mark: no line starts with it (，。」 … —).
    NoStart = 1,
    // An opening mark: no line ends with it (（「“).
    NoEnd = 2,
    // Ends a sentence (。！？…).
    EndsSentence = 4,
    // A closing quotation mark or bracket, which ends a sentence when the
    // mark before it does (。」).
    Closes = 8,
    // A letter or digit: a word is not cut between two of them.
    Word = 16,
    // A blank: a space, a tab, the full-width space, and a CR, which takes
    // no room.
    Blank = 32,
};

// The classes of ASCII's bytes, and of GB2312's rows A1 (punctuation) and
// A3 (full-width ASCII) by the pair's second byte from 0xA1.
extern const std::array<std::uint8_t, 128> AsciiClasses;
extern const std::array<std::uint8_t, 94> PunctuationClasses;
extern const std::array<std::uint8_t, 94> FullWidthClasses;

// The class of the single byte `b` (not LF).
inline std::uint8_t ClassOfByte(std::uint8_t b) {
    return b < 0x80 ? AsciiClasses[b] : std::uint8_t{NoClass};
}
// The class of the pair `lead`, `trail`.
inline std::uint8_t ClassOfPair(std::uint8_t lead, std::uint8_t trail) {
    if ((lead != 0xA1 && lead != 0xA3) || trail < 0xA1 || trail > 0xFE) {
        return NoClass;
    }
    return (lead == 0xA1 ? PunctuationClasses : FullWidthClasses)[trail - 0xA1];
}

} // namespace tessavue::typeset
