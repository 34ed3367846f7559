// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/gb2312_bytes.h"
#include "glyphs/glyph_table.h"

namespace tessavue {

int GlyphIndex(std::uint8_t first, std::uint8_t second) {
    // Rows 1 to 10 of the font file follow one another; rows 11 and 12 (first
    // bytes AB and AC) have no glyphs, and from row 13 on the file goes on
    // from row 4's place, so glyphs 377 to 940 are reached from two rows.
    // The arithmetic is signed 16-bit, as the font format's numbering is.
    const auto row = static_cast<std::int16_t>(first - gb2312::RowBase);
    const auto cell = static_cast<std::int16_t>(second - gb2312::RowBase);
    std::int16_t index = 0;
    if (row < 11) {
        index = static_cast<std::int16_t>((row - 1) * gb2312::CellsPerRow + cell);
    } else if (row > 12) {
        index = static_cast<std::int16_t>((row - 9) * gb2312::CellsPerRow + cell);
    }
    if (index >= 1 && index <= GlyphTable::GlyphCount) {
        return index;
    }
    return 1;
}

void GlyphTable::drawPairWith(std::uint8_t first, std::uint8_t second, const Glyph& glyph) {
    if (ownOfPair_.empty()) {
        ownOfPair_.assign(0x10000, 0);
    }
    int& k = ownOfPair_[static_cast<std::size_t>(first << 8 | second)];
    if (k == 0) {
        own_.push_back(glyph);
        k = GlyphCount + static_cast<int>(own_.size());
    } else {
        own_[static_cast<std::size_t>(k - GlyphCount - 1)] = glyph;
    }
}

void GlyphTable::forgetOwnGlyphs() {
    own_.clear();
    ownOfPair_.clear();
}

} // namespace tessavue
