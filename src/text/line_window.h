// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Bit masks over the first bytes of a display line, bit i for the byte at
// offset i from the line's start. Laying a line out byte by byte costs a
// mispredicted branch at nearly every change between Chinese characters,
// words and spaces; from these masks the line's end is found with a handful
// of bit operations instead. The masks follow the viewer's own byte rule;
// text_masks.h makes them.

#include <cstdint>

namespace tessavue {

__extension__ typedef unsigned __int128 WindowMask;

inline constexpr int LineWindowBytes = 128;

struct LineWindow {
    // Bytes that end a line: LF, not the second byte of a pair.
    WindowMask lineFeeds = 0;
    // Second bytes of pairs: every other byte starts a character.
    WindowMask secondBytes = 0;
    // Offsets just after a space or just after a pair.
    WindowMask breakPoints = 0;
};

inline WindowMask lowBits(int count) {
    return (WindowMask{1} << count) - 1;
}

inline int lowestBit(WindowMask mask) {
    const auto low = static_cast<std::uint64_t>(mask);
    return low != 0 ? __builtin_ctzll(low)
                    : 64 + __builtin_ctzll(static_cast<std::uint64_t>(mask >> 64));
}

inline int highestBit(WindowMask mask) {
    const auto high = static_cast<std::uint64_t>(mask >> 64);
    return high != 0 ? 127 - __builtin_clzll(high)
                     : 63 - __builtin_clzll(static_cast<std::uint64_t>(mask));
}

} // namespace tessavue
