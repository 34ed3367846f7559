// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/placement.h"

#include <algorithm>
#include <array>

namespace tessavue::mkfont {
namespace {

// Opening and closing punctuation (Unicode categories Ps, Pi and Pe, Pf) of
// the scripts a GB2312 font covers: these few are all that a 16-pixel cell
// meets, so they are listed here.
constexpr std::array<char32_t, 18> Opening = {
    U'(',   U'[',   U'{',   0x00AB, 0x2018, 0x201A, 0x201B, 0x201C, 0x201E,
    0x201F, 0x2039, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016,
};
constexpr std::array<char32_t, 14> Closing = {
    U')',   U']',   U'}',   0x00BB, 0x2019, 0x201D, 0x203A,
    0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017,
};

bool contains(const auto& table, char32_t code) {
    return std::find(table.begin(), table.end(), code) != table.end();
}

int shiftFor(HalfWidthPlace place) {
    switch (place) {
    case HalfWidthPlace::Left:
        return 0;
    case HalfWidthPlace::Right:
        return 8;
    case HalfWidthPlace::Centre:
        break;
    }
    return 4;
}

} // namespace

HalfWidthPlace halfWidthPlace(char32_t code) {
    if (contains(Opening, code)) {
        return HalfWidthPlace::Right;
    }
    if (contains(Closing, code)) {
        return HalfWidthPlace::Left;
    }
    return HalfWidthPlace::Centre;
}

Glyph placeGlyph(char32_t code, const SourceGlyph& glyph) {
    const int shift = glyph.width <= 8 ? shiftFor(halfWidthPlace(code)) : 0;
    Glyph record{};
    for (std::size_t row = 0; row < glyph.rows.size(); ++row) {
        const auto bits = static_cast<std::uint16_t>(glyph.rows[row] >> shift);
        record[2 * row] = static_cast<std::uint8_t>(bits >> 8);
        record[2 * row + 1] = static_cast<std::uint8_t>(bits & 0xFF);
    }
    return record;
}

} // namespace tessavue::mkfont
