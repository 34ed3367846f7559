// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sixty-four bytes at a time, for the scans that find where a text stops
// being GB2312 as it stands (a text read with Auto told pure, a GB18030
// text's bytes kept as they are) at the pace of a memchr pass: a bit a byte
// for those of 0x80 or above, for those that may lead a pair (A1 to F7) and
// for those that may end one (A1 to FE); which of the high bytes lead pairs
// follows from the parity of each one's place in its run (a run that starts
// on an even place leads on its even places), told for every run at once by
// one addition. No library tests a run of bytes for GB2312's pairs.

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>

namespace tessavue::encoding {

struct SixtyFour {
    std::uint64_t high = 0;
    // Of the high bytes, those no pair holds (80 to A0, FF) and those no
    // pair starts with (F8 up).
    std::uint64_t neverInPair = 0;
    std::uint64_t neverLeads = 0;
    // Those that start the rows GB2312 leaves partly empty (A2, A4 to AF,
    // D7): a pair they lead is looked up.
    std::uint64_t partRows = 0;
};

inline std::uint64_t bitsOf(__m128i bytes, int k) {
    return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(bytes))}
           << static_cast<unsigned>(16 * k);
}

inline SixtyFour sixtyFourAt(const std::uint8_t* bytes) {
    SixtyFour block;
    const __m128i zero = _mm_setzero_si128();
    for (int k = 0; k < 4; ++k) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k));
        const auto from = [&chunk](int first) {
            return _mm_sub_epi8(chunk, _mm_set1_epi8(static_cast<char>(first)));
        };
        const auto is = [&chunk](int byte) {
            return _mm_cmpeq_epi8(chunk, _mm_set1_epi8(static_cast<char>(byte)));
        };
        // 80 to A0: at most 20 above 80.
        const __m128i lowHigh =
            _mm_cmpeq_epi8(_mm_subs_epu8(from(0x80), _mm_set1_epi8(0x20)), zero);
        // F8 up, as signed bytes above -9 (with the bytes below 80, which
        // the high bits leave out).
        const __m128i fromF8 = _mm_cmpgt_epi8(chunk, _mm_set1_epi8(-9));
        // A2 to AF: at most D above A2.
        const __m128i a2ToAf = _mm_cmpeq_epi8(_mm_subs_epu8(from(0xA2), _mm_set1_epi8(0x0D)), zero);
        block.high |= bitsOf(chunk, k);
        block.neverInPair |= bitsOf(_mm_or_si128(lowHigh, is(0xFF)), k);
        block.neverLeads |= bitsOf(fromF8, k);
        block.partRows |= bitsOf(_mm_or_si128(_mm_andnot_si128(is(0xA3), a2ToAf), is(0xD7)), k);
    }
    block.neverInPair &= block.high;
    block.neverLeads &= block.high;
    block.partRows &= block.high;
    return block;
}

struct PairBlock {
    // Every high byte A1 to FE and in a pair, no pair led by F8 up.
    bool pure = false;
    // The bytes that lead pairs, a bit a byte.
    std::uint64_t leads = 0;
};

// Whether the block is pure GB2312 given `carried` (its first byte ends a
// pair begun before), and its leads; `carried` becomes whether its last
// byte leads a pair.
inline PairBlock pairBlock(const SixtyFour& block, unsigned& carried) {
    constexpr std::uint64_t EvenPlaces = 0x5555555555555555U;
    const std::uint64_t ended = carried != 0 ? 1U : 0U;
    if (block.neverInPair != 0 || (ended & ~block.high) != 0) {
        return {};
    }
    const std::uint64_t runs = block.high & ~ended;
    const std::uint64_t starts = runs & ~(runs << 1);
    // Adding a run's first bit clears the run: those that start on even
    // places, cleared, are the ones the addition changed.
    const std::uint64_t evenRuns = runs & ~(runs + (starts & EvenPlaces));
    const std::uint64_t leads = (evenRuns & EvenPlaces) | (runs & ~evenRuns & ~EvenPlaces);
    const bool pure = (leads & block.neverLeads) == 0 && ((leads << 1) & ~runs) == 0;
    carried = static_cast<unsigned>(leads >> 63);
    return {pure, leads};
}

} // namespace tessavue::encoding

#endif
