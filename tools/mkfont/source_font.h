// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace tessavue::mkfont {

// One glyph of an input font in a cell of `size` pixels (16, 24 or 32),
// `size` rows from the top. Each row holds its pixels from bit size - 1
// down, that bit leftmost (at 16 the row's top 16 bits); a half-width glyph
// (`width` size / 2) uses the upper half of them only. Rows past `size` are
// not part of the glyph.
struct SourceGlyph {
    int size = 16;
    int width = 16;
    std::array<std::uint32_t, 32> rows{};

    bool inkAt(int x, int y) const {
        return (rows[static_cast<std::size_t>(y)] >> (size - 1 - x) & 1U) != 0;
    }
    void setInk(int x, int y) { rows[static_cast<std::size_t>(y)] |= 1U << (size - 1 - x); }
    bool half() const { return width <= size / 2; }

    bool operator==(const SourceGlyph& other) const {
        if (size != other.size || width != other.width) {
            return false;
        }
        for (int y = 0; y < size; ++y) {
            if (rows[static_cast<std::size_t>(y)] != other.rows[static_cast<std::size_t>(y)]) {
                return false;
            }
        }
        return true;
    }
};

// How a font is read: the cell's size in pixels (16, 24 or 32), the face of
// a collection, and whether outlines are drawn with hinting (the font's
// own, FreeType's where it has none) or as they are, which keeps a font
// drawn in pixel squares exact at every whole multiple of its size.
struct FontReading {
    int cell = 16;
    int face = 0;
    bool hinting = true;
};

// An input font's glyphs by Unicode code point.
using SourceFont = std::unordered_map<char32_t, SourceGlyph>;

// A malformed or unreadable input font. The text names the file and, where
// there is one, the line: "unifont.hex:12: ...".
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises FontError with "<name>:<line>: <what>".
[[noreturn]] void failAt(const std::string& name, long line, const std::string& what);

} // namespace tessavue::mkfont
