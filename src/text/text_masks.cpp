// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/text_masks.h"

#include "text/gb2312.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessavue {
namespace {

struct WordMasks {
    std::uint64_t high = 0;
    std::uint64_t space = 0;
    std::uint64_t lineFeed = 0;
};

WordMasks classifyWord(const std::uint8_t* at) {
    WordMasks masks;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i lineFeed = _mm_set1_epi8(0x0A);
    const auto load = [at](int block) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * block));
    };
    const auto bits = [](int movemask) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(movemask));
    };
    const __m128i b0 = load(0);
    const __m128i b1 = load(1);
    const __m128i b2 = load(2);
    const __m128i b3 = load(3);
    masks.high = bits(_mm_movemask_epi8(b0)) | bits(_mm_movemask_epi8(b1)) << 16 |
                 bits(_mm_movemask_epi8(b2)) << 32 | bits(_mm_movemask_epi8(b3)) << 48;
    const auto equal = [&bits](__m128i bytes, __m128i to) {
        return bits(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, to)));
    };
    masks.space =
        equal(b0, space) | equal(b1, space) << 16 | equal(b2, space) << 32 | equal(b3, space) << 48;
    masks.lineFeed = equal(b0, lineFeed) | equal(b1, lineFeed) << 16 | equal(b2, lineFeed) << 32 |
                     equal(b3, lineFeed) << 48;
#else
    for (int i = 0; i < 64; ++i) {
        masks.high |= std::uint64_t{gb2312::leadsPair(at[i])} << i;
        masks.space |= std::uint64_t{at[i] == 0x20} << i;
        masks.lineFeed |= std::uint64_t{at[i] == 0x0A} << i;
    }
#endif
    return masks;
}

constexpr std::uint64_t Even = 0x5555555555555555ULL;
constexpr std::uint64_t Odd = ~Even;

// The lead bytes of one word. A run of bytes of 0x80 or above starts a
// character, so its leads lie at even distances from its start; a run that
// goes on from the word before keeps the phase it had there.
std::uint64_t leadsOf(std::uint64_t high, bool secondFirst) {
    const std::uint64_t runStarts = high & ~(high << 1);
    // Adding a run's start bit to the run clears the whole run: this picks
    // out the runs that start at odd offsets.
    const std::uint64_t oddRuns = high & ~(high + (runStarts & Odd));
    std::uint64_t leads = ((high & ~oddRuns) & Even) | (oddRuns & Odd);
    // A run at bit 0 that goes on from a lead just before: its first byte
    // completes that pair, so its own leads lie at odd offsets.
    const std::uint64_t firstRun = (high & ~(high + 1)) & (0 - std::uint64_t{secondFirst});
    return (leads & ~firstRun) | (firstRun & Odd);
}

} // namespace

void TextMasks::classify(const std::uint8_t* text, std::int32_t start, std::int32_t end,
                         int words) {
    const auto whole = static_cast<int>(std::min<std::int64_t>(words, (end - start) / 64));
    start_ = start;
    end_ = start + 64 * whole;
    // Two words to spare: a window read at any offset takes three.
    const auto size = static_cast<std::size_t>(whole) + 2;
    lineFeeds_.assign(size, 0);
    secondBytes_.assign(size, 0);
    breakPoints_.assign(size, 0);
    std::uint64_t lastLeads = 0;
    std::uint64_t lastSpaces = 0;
    for (int w = 0; w < whole; ++w) {
        const WordMasks bytes = classifyWord(text + start + 64 * w);
        const bool secondFirst = (lastLeads >> 63) != 0;
        const std::uint64_t leads = leadsOf(bytes.high, secondFirst);
        const std::uint64_t second = leads << 1 | std::uint64_t{secondFirst};
        const std::uint64_t spaces = bytes.space & ~second;
        const auto index = static_cast<std::size_t>(w);
        secondBytes_[index] = second;
        lineFeeds_[index] = bytes.lineFeed & ~second;
        breakPoints_[index] = spaces << 1 | lastSpaces >> 63 | leads << 2 | lastLeads >> 62;
        lastLeads = leads;
        lastSpaces = spaces;
    }
}

} // namespace tessavue
