// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace tessavue::mkfont {

// One glyph of an input font, 16 rows from the top. Each row holds its
// pixels from the top bit down, the top bit leftmost; an 8-pixel-wide glyph
// uses the top 8 bits only.
struct SourceGlyph {
    int width = 16;
    std::array<std::uint16_t, 16> rows{};

    bool operator==(const SourceGlyph&) const = default;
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
