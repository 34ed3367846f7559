// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Character boundaries read backwards. A byte below 0x80 always ends a
// character (it stands alone or completes a pair), so a run of bytes of
// 0x80 or above that follows one starts a character and pairs up from its
// first byte. Whether a byte starts a character is therefore told by the
// parity of the run just before it, counted back to a known start such as
// the start of its line, without walking the line from there.

#include "base/gb2312_bytes.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessavue {

// How many bytes of 0x80 or above end at text[end - 1], counting back no
// further than `from` (from <= end). `text` is the start of the text: the
// bytes read lie in [0, end).
inline std::int32_t highRunBefore(const std::uint8_t* text, std::int32_t from, std::int32_t end) {
    std::int32_t at = end;
#if defined(__SSE2__)
    // Sixteen bytes at a time: bit 15 of the mask is the byte just before
    // `at`.
    while (at > from && at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at - 16));
        const auto high = static_cast<std::uint16_t>(_mm_movemask_epi8(bytes));
        const int run = std::countl_one(high);
        at -= run;
        if (run < 16) {
            return end - std::max(at, from);
        }
    }
#endif
    while (at > from && gb2312::leadsPair(text[at - 1])) {
        --at;
    }
    return end - std::max(at, from);
}

// The first byte below 0x80 at or after `from`; `size` when there is none.
// No library scan looks for a byte outside a range, and a text of Chinese
// paragraphs is skipped this way from one line end to the next.
std::int32_t lowByteFrom(const std::uint8_t* text, std::int32_t from, std::int32_t size);

// The ways lowByteFrom scans: Best is the fastest the processor has, chosen
// at run time; the others are each one way, so that the tests run every way
// whatever the machine running them has.
enum class LowByteScan { Best, Avx2, Sse2, Bytewise };
// lowByteFrom scans `scan`'s way from now on. Returns false, changing
// nothing, when this build or this processor has no such way.
bool useLowByteScan(LowByteScan scan);

// Whether a character starts at `pos`, given `from` <= pos that starts one.
inline bool startsCharacter(const std::uint8_t* text, std::int32_t from, std::int32_t pos) {
    return highRunBefore(text, from, pos) % 2 == 0;
}

} // namespace tessavue
