// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/gb2312.h"

#include "base/gb2312.h"

namespace tessavue::mkfont {
namespace {

using tessavue::gb2312::CellsPerRow;
constexpr int SymbolRows = 7;
constexpr int FirstCharacterRow = 16;

} // namespace

Gb2312::Gb2312() : decoder_("UTF-32LE", "EUC-CN") {}

std::optional<char32_t> Gb2312::toUnicode(BytePair pair) {
    const char bytes[] = {static_cast<char>(pair.first), static_cast<char>(pair.second)};
    // The length is passed explicitly because the two bytes have no terminator.
    const auto converted = decoder_.convert({bytes, 2});
    if (!converted) {
        return std::nullopt;
    }
    const std::u32string text = fromUtf32le(*converted);
    // A pair of single-byte characters is not a GB2312 character.
    if (text.size() != 1) {
        return std::nullopt;
    }
    return text.front();
}

// Records are numbered without gaps while the rows are not. Record 659 is slot 658, which gives
// 658 / 94 + 1 = row 8, moved on to row 16, and cell 1: the pair B0A1. k counts from 1.
BytePair RecordPair(int k) {
    const int slot = k - 1;
    int row = slot / CellsPerRow + 1;
    if (row > SymbolRows) {
        row += FirstCharacterRow - SymbolRows - 1;
    }
    const int cell = slot % CellsPerRow + 1;
    return {static_cast<std::uint8_t>(gb2312::RowBase + row),
            static_cast<std::uint8_t>(gb2312::RowBase + cell)};
}

} // namespace tessavue::mkfont
