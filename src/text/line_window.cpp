// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/line_window.h"

#include "text/gb2312.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessavue {
namespace {

struct ByteMasks {
    WindowMask high = 0;
    WindowMask space = 0;
    WindowMask lineFeed = 0;
};

// Masks of 64 bytes each, built as whole words before they are joined.
struct HalfMasks {
    std::uint64_t high = 0;
    std::uint64_t space = 0;
    std::uint64_t lineFeed = 0;
};

HalfMasks classifyHalf(const std::uint8_t* at, int blocks) {
    HalfMasks masks;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i lineFeed = _mm_set1_epi8(0x0A);
    for (int block = 0; block < blocks; ++block) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * block));
        const int shift = 16 * block;
        const auto bits = [](int movemask) {
            return static_cast<std::uint64_t>(static_cast<std::uint16_t>(movemask));
        };
        masks.high |= bits(_mm_movemask_epi8(bytes)) << shift;
        masks.space |= bits(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, space))) << shift;
        masks.lineFeed |= bits(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeed))) << shift;
    }
#else
    for (int i = 0; i < 16 * blocks; ++i) {
        masks.high |= std::uint64_t{gb2312::leadsPair(at[i])} << i;
        masks.space |= std::uint64_t{at[i] == 0x20} << i;
        masks.lineFeed |= std::uint64_t{at[i] == 0x0A} << i;
    }
#endif
    return masks;
}

ByteMasks classify(const std::uint8_t* at, int bytes) {
    const int blocks = (bytes + 15) / 16;
    const HalfMasks low = classifyHalf(at, blocks < 4 ? blocks : 4);
    ByteMasks masks{low.high, low.space, low.lineFeed};
    if (blocks > 4) {
        const HalfMasks high = classifyHalf(at + 64, blocks - 4);
        masks.high |= WindowMask(high.high) << 64;
        masks.space |= WindowMask(high.space) << 64;
        masks.lineFeed |= WindowMask(high.lineFeed) << 64;
    }
    return masks;
}

WindowMask repeated(std::uint64_t half) {
    return (WindowMask(half) << 64) | half;
}

} // namespace

LineWindow scanLineWindow(const std::uint8_t* at, int length) {
    const ByteMasks bytes = classify(at, length);
    // `high` marks the bytes that gb2312::leadsPair takes for lead bytes (the
    // top bit, as the vector compare reads it). Every run of them starts a
    // character (the byte
    // before it is a single character or ends a pair), and its characters
    // are pairs, so its lead bytes lie at even distances from its start.
    const WindowMask even = repeated(0x5555555555555555ULL);
    const WindowMask odd = ~even;
    const WindowMask high = bytes.high;
    const WindowMask runStarts = high & ~(high << 1);
    // Adding a run's start bit to the run clears the whole run: this picks
    // out the runs that start at odd offsets.
    const WindowMask oddRuns = high & ~(high + (runStarts & odd));
    const WindowMask leads = ((high & ~oddRuns) & even) | (oddRuns & odd);

    LineWindow window;
    window.secondBytes = leads << 1;
    window.lineFeeds = bytes.lineFeed & ~window.secondBytes;
    window.breakPoints = ((bytes.space & ~window.secondBytes) << 1) | (leads << 2);
    return window;
}

} // namespace tessavue
