// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/glyph_records.h"

#include "base/gb2312_bytes.h"
#include "text/encoding/gb2312_table.h"

namespace tessavue::mkfont {
namespace {

using tessavue::gb2312::CellsPerRow;
constexpr int SymbolRows = 7;
constexpr int FirstCharacterRow = 16;

} // namespace

std::optional<char32_t> CodePointOfPair(BytePair pair) {
    const char32_t c = encoding::Gb2312Table::instance().eucCodePointOf(pair.first, pair.second);
    // The table answers 0 for a pair without a character, so U+0000 itself is never returned.
    if (c == 0) {
        return std::nullopt;
    }
    return c;
}

BytePair RecordPair(int k) {
    const int slot = k - 1;
    int row = slot / CellsPerRow + 1;
    // Rows past the symbols skip the gap before row 16. The last record, 7426, is slot 7425: row
    // 79 becomes 87, cell 94, which gives the pair F7FE.
    if (row > SymbolRows) {
        row += FirstCharacterRow - SymbolRows - 1;
    }
    const int cell = slot % CellsPerRow + 1;
    return {static_cast<std::uint8_t>(gb2312::RowBase + row),
            static_cast<std::uint8_t>(gb2312::RowBase + cell)};
}

} // namespace tessavue::mkfont
