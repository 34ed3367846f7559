// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tessavue {

// The glyph files' sizes: the 16-pixel files, and the larger ones beside them.
inline constexpr int BaseGlyphSize = 16;
inline constexpr int MaxGlyphSize = 32;

// A record of a glyph file of `size` pixels: `size` rows from the top, each
// of GlyphRowBytes(size) bytes, the most significant bit leftmost.
constexpr int GlyphRowBytes(int size) {
    return (size + 7) / 8;
}
constexpr int GlyphRecordBytes(int size) {
    return GlyphRowBytes(size) * size;
}

// One square glyph of 16 (by default) to 32 pixels, as its file's record
// holds it: rows from the top, GlyphRowBytes(side()) bytes a row, the most
// significant bit leftmost, a set bit ink. A half-width glyph is a record of
// the same side with its ink in part of it.
class Glyph {
public:
    constexpr Glyph() = default;
    constexpr explicit Glyph(int side) : side_(static_cast<std::uint8_t>(side)) {}

    constexpr int side() const { return side_; }
    constexpr int rowBytes() const { return GlyphRowBytes(side_); }
    constexpr int byteCount() const { return GlyphRecordBytes(side_); }

    constexpr std::uint8_t* data() { return bytes_.data(); }
    constexpr const std::uint8_t* data() const { return bytes_.data(); }
    constexpr std::uint8_t* begin() { return bytes_.data(); }
    constexpr std::uint8_t* end() { return bytes_.data() + byteCount(); }
    constexpr const std::uint8_t* begin() const { return bytes_.data(); }
    constexpr const std::uint8_t* end() const { return bytes_.data() + byteCount(); }
    constexpr std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
    constexpr std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }

    constexpr bool inkAt(int x, int y) const {
        return (bytes_[static_cast<std::size_t>(y * rowBytes() + x / 8)] & (0x80U >> (x % 8))) != 0;
    }
    constexpr void setInk(int x, int y) {
        bytes_[static_cast<std::size_t>(y * rowBytes() + x / 8)] |=
            static_cast<std::uint8_t>(0x80U >> (x % 8));
    }
    // Every byte of the record `byte` (0xFF: all ink).
    constexpr void fill(std::uint8_t byte) {
        for (int i = 0; i < byteCount(); ++i) {
            bytes_[static_cast<std::size_t>(i)] = byte;
        }
    }

    friend constexpr bool operator==(const Glyph& a, const Glyph& b) {
        if (a.side_ != b.side_) {
            return false;
        }
        for (int i = 0; i < a.byteCount(); ++i) {
            if (a.bytes_[static_cast<std::size_t>(i)] != b.bytes_[static_cast<std::size_t>(i)]) {
                return false;
            }
        }
        return true;
    }

private:
    std::uint8_t side_ = BaseGlyphSize;
    std::array<std::uint8_t, GlyphRecordBytes(MaxGlyphSize)> bytes_{};
};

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

// The loaded glyph set, of one size (16 pixels unless made otherwise).
// Glyphs are numbered 1 to GlyphCount as in the font file; glyph(k) takes
// that number. A pair may be drawn by a glyph of its own instead of
// GlyphIndex's (drawPairWith): such glyphs are numbered past GlyphCount, and
// numberOf gives each pair its glyph's number.
class GlyphTable {
public:
    static constexpr int GlyphCount = 7426;
    // The bytes of a 16-pixel record.
    static constexpr int GlyphBytes = GlyphRecordBytes(BaseGlyphSize);

    explicit GlyphTable(int side = BaseGlyphSize)
        : side_(side), glyphs_(static_cast<std::size_t>(GlyphCount), Glyph(side)) {}

    // The side of every glyph of the table, in pixels.
    int side() const { return side_; }

    const Glyph& glyph(int k) const {
        return k <= GlyphCount ? glyphs_[static_cast<std::size_t>(k - 1)]
                               : own_[static_cast<std::size_t>(k - GlyphCount - 1)];
    }
    Glyph& glyph(int k) {
        return k <= GlyphCount ? glyphs_[static_cast<std::size_t>(k - 1)]
                               : own_[static_cast<std::size_t>(k - GlyphCount - 1)];
    }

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
    int side_ = BaseGlyphSize;
    std::vector<Glyph> glyphs_;
    std::vector<Glyph> own_;
    std::vector<int> ownOfPair_;
};

} // namespace tessavue
