// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window a line is decided from: bit masks of the 64 bytes before its
// width. Private to the layout (layout.cpp alone includes it).

#include "base/gb2312_bytes.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessavue {

// A window of the 64 bytes before `end` (64 <= end): bit 63 for the byte at
// end - 1.
using Window = std::uint64_t;
inline constexpr int WindowBytes = 64;

#if defined(__SSE2__)
template <class Pick> Window windowBits(const std::uint8_t* text, std::int32_t end, Pick pick) {
    const auto block = [&](int offset) {
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + end - 64 + offset));
        return Window{static_cast<std::uint16_t>(_mm_movemask_epi8(pick(bytes)))} << offset;
    };
    return block(0) | block(16) | block(32) | block(48);
}
#else
template <class Pick> Window windowBits(const std::uint8_t* text, std::int32_t end, Pick pick) {
    Window bits = 0;
    for (int i = 0; i < 64; ++i) {
        bits |= Window{pick(text[end - 64 + i])} << i;
    }
    return bits;
}
#endif

// The bytes of 0x80 or above in the window before `end`.
inline Window highBitsBefore(const std::uint8_t* text, std::int32_t end) {
#if defined(__SSE2__)
    return windowBits(text, end, [](__m128i bytes) { return bytes; });
#else
    return windowBits(text, end, gb2312::leadsPair);
#endif
}

// The spaces in the window before `end`.
inline Window spaceBitsBefore(const std::uint8_t* text, std::int32_t end) {
#if defined(__SSE2__)
    return windowBits(text, end,
                      [](__m128i bytes) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x20)); });
#else
    return windowBits(text, end, [](std::uint8_t b) { return b == 0x20; });
#endif
}

// The leading ones of `bits`, bit 63 first; `bits` is not all ones.
inline int leadingOnes(Window bits) {
    return __builtin_clzll(~bits);
}

} // namespace tessavue
