// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tessavue {

// One 16 x 16 glyph: 16 rows from the top, 2 bytes a row (left 8 pixels, then
// right 8), the most significant bit leftmost, a set bit ink.
using Glyph = std::array<std::uint8_t, 32>;

// Whether `glyph` sets any pixel.
inline bool HasInk(const Glyph& glyph) {
    for (const std::uint8_t byte : glyph) {
        if (byte != 0) {
            return true;
        }
    }
    return false;
}

// The glyph number, 1 to 7426, that draws the two-byte character whose bytes
// are `first` and `second`.
int GlyphIndex(std::uint8_t first, std::uint8_t second);

// The loaded glyph set. Glyphs are numbered 1 to GlyphCount as in the font
// file; glyph(k) takes that number. A pair may be drawn by a glyph of its
// own instead of GlyphIndex's (drawPairWith): such glyphs are numbered past
// GlyphCount, and numberOf gives each pair its glyph's number.
class GlyphTable {
public:
    static constexpr int GlyphCount = 7426;
    static constexpr int GlyphBytes = 32;

    const Glyph& glyph(int k) const {
        return k <= GlyphCount ? glyphs_[static_cast<std::size_t>(k - 1)]
                               : own_[static_cast<std::size_t>(k - GlyphCount - 1)];
    }
    Glyph& glyph(int k) {
        return k <= GlyphCount ? glyphs_[static_cast<std::size_t>(k - 1)]
                               : own_[static_cast<std::size_t>(k - GlyphCount - 1)];
    }
    std::uint8_t* bytes() { return glyphs_.front().data(); }
    const std::uint8_t* bytes() const { return glyphs_.front().data(); }

    // The number of the glyph that draws the pair `first`, `second`.
    int numberOf(std::uint8_t first, std::uint8_t second) const {
        if (!ownOfPair_.empty()) {
            if (const int k = ownOfPair_[static_cast<std::size_t>(first << 8 | second)]; k != 0) {
                return k;
            }
        }
        return GlyphIndex(first, second);
    }
    // Draws the pair `first`, `second` with `glyph` from now on.
    void drawPairWith(std::uint8_t first, std::uint8_t second, const Glyph& glyph);
    // Every pair drawn by GlyphIndex's glyph again.
    void forgetOwnGlyphs();

private:
    std::array<Glyph, GlyphCount> glyphs_{};
    std::vector<Glyph> own_;
    std::vector<int> ownOfPair_;
};

} // namespace tessavue
