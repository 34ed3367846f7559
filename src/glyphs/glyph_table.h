// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace tessavue {

// One 16 x 16 glyph: 16 rows from the top, 2 bytes a row (left 8 pixels, then
// right 8), the most significant bit leftmost, a set bit ink.
using Glyph = std::array<std::uint8_t, 32>;

// The loaded glyph set. Glyphs are numbered 1 to GlyphCount as in the font
// file; glyph(k) takes that number.
class GlyphTable {
public:
    static constexpr int GlyphCount = 7426;
    static constexpr int GlyphBytes = 32;

    const Glyph& glyph(int k) const { return glyphs_[static_cast<std::size_t>(k - 1)]; }
    Glyph& glyph(int k) { return glyphs_[static_cast<std::size_t>(k - 1)]; }
    std::uint8_t* bytes() { return glyphs_.front().data(); }
    const std::uint8_t* bytes() const { return glyphs_.front().data(); }

private:
    std::array<Glyph, GlyphCount> glyphs_{};
};

// The glyph number, 1 to 7426, that draws the two-byte character whose bytes
// are `first` and `second`.
int GlyphIndex(std::uint8_t first, std::uint8_t second);

} // namespace tessavue
