// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tessavue::gb2312 {

// The one byte rule of the text: a byte of 0x80 or above leads a two-byte
// character together with the byte after it, whatever that is; every other
// byte is a character of its own.
constexpr bool leadsPair(std::uint8_t byte) {
    return byte >= 0x80;
}

// A pair names a row and a cell: the first byte is RowBase + row, the
// second RowBase + cell, 94 cells a row.
inline constexpr std::uint8_t RowBase = 0xA0;
inline constexpr int CellsPerRow = 94;

// The rows and cells that GB2312 lays out: first byte A1 to F7 (rows 1 to
// 87), second byte A1 to FE (cells 1 to 94). Not every such pair holds a
// character: rows 10 to 15 and the ends of some rows are empty.
inline constexpr std::uint8_t FirstLead = 0xA1;
inline constexpr std::uint8_t LastLead = 0xF7;
inline constexpr std::uint8_t FirstTrail = 0xA1;
inline constexpr std::uint8_t LastTrail = 0xFE;

constexpr bool inPairRange(std::uint8_t first, std::uint8_t second) {
    return first >= FirstLead && first <= LastLead && second >= FirstTrail && second <= LastTrail;
}

// The sign that typesetting sets for a missing character, 〓.
inline constexpr std::uint8_t MissingFirst = 0xA1;
inline constexpr std::uint8_t MissingSecond = 0xFE;

} // namespace tessavue::gb2312
