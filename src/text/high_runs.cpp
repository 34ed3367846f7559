// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/high_runs.h"

#include <atomic>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Set where an AVX2 scan can be compiled in; whether the processor can run it is asked separately,
// in scanOf.
#define TESSAVUE_AVX2_SCAN 1
#endif

namespace tessavue {
namespace {

// Also finishes the tails the wider scans leave, so it must accept any `at`, and returns it
// unchanged when no bytes remain.
std::int32_t lowByteBytewise(const std::uint8_t* text, std::int32_t at, std::int32_t size) {
    while (at < size && gb2312::leadsPair(text[at])) {
        ++at;
    }
    return at;
}

#if defined(__SSE2__)
// Past whole blocks of 64 bytes of 0x80 or above, then to the byte itself.
std::int32_t lowByteSse2(const std::uint8_t* text, std::int32_t at, std::int32_t size) {
    // Unaligned loads, because a scan may start at any byte of the text.
    const auto load = [text](std::int32_t offset) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + offset));
    };
    // ANDing four vectors keeps a top bit only where all four have it, so one test covers 64
    // bytes. On a break `at` still names the block's start, and the next loop finds the byte.
    for (; at + 64 <= size; at += 64) {
        const __m128i all = _mm_and_si128(_mm_and_si128(load(at), load(at + 16)),
                                          _mm_and_si128(load(at + 32), load(at + 48)));
        if (_mm_movemask_epi8(all) != 0xFFFF) {
            break;
        }
    }
    for (; at + 16 <= size; at += 16) {
        const auto high = static_cast<std::uint16_t>(_mm_movemask_epi8(load(at)));
        if (high != 0xFFFF) {
            // The lowest clear bit of the mask is the first low byte: 0xFFFB gives at + 2. The
            // test above ensures one lies among the low 16 bits, before the ones that inverting
            // sets higher up.
            return at + __builtin_ctz(~unsigned{high});
        }
    }
    return lowByteBytewise(text, at, size);
}
#endif

#if defined(TESSAVUE_AVX2_SCAN)
// The same, 128 bytes at a time, where the processor has AVX2.
[[gnu::target("avx2")]] std::int32_t lowByteAvx2(const std::uint8_t* text, std::int32_t at,
                                                 std::int32_t size) {
    for (; at + 128 <= size; at += 128) {
        const auto* block = reinterpret_cast<const __m256i*>(text + at);
        const __m256i all = _mm256_and_si256(
            _mm256_and_si256(_mm256_loadu_si256(block), _mm256_loadu_si256(block + 1)),
            _mm256_and_si256(_mm256_loadu_si256(block + 2), _mm256_loadu_si256(block + 3)));
        if (static_cast<unsigned>(_mm256_movemask_epi8(all)) != 0xFFFFFFFFU) {
            break;
        }
    }
    for (; at + 32 <= size; at += 32) {
        const auto high = static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at))));
        if (high != 0xFFFFFFFFU) {
            // `~high` is nonzero here, as __builtin_ctz needs: its result for zero is undefined.
            return at + __builtin_ctz(~high);
        }
    }
    return lowByteBytewise(text, at, size);
}
#endif

using Scan = std::int32_t (*)(const std::uint8_t*, std::int32_t, std::int32_t);

// The way `scan` names, or null where this build or processor lacks it.
Scan scanOf(LowByteScan scan) {
    switch (scan) {
    case LowByteScan::Best:
        // Null from a narrower request means "try the next way"; the bytewise scan ends the chain,
        // so Best never yields null.
        if (const Scan avx2 = scanOf(LowByteScan::Avx2)) {
            return avx2;
        }
        if (const Scan sse2 = scanOf(LowByteScan::Sse2)) {
            return sse2;
        }
        return lowByteBytewise;
    case LowByteScan::Avx2:
#if defined(TESSAVUE_AVX2_SCAN)
        if (__builtin_cpu_supports("avx2")) {
            return lowByteAvx2;
        }
#endif
        return nullptr;
    case LowByteScan::Sse2:
#if defined(__SSE2__)
        return lowByteSse2;
#else
        return nullptr;
#endif
    case LowByteScan::Bytewise:
        return lowByteBytewise;
    }
    return nullptr;
}

// Chosen on first use and shared by all threads, hence atomic: layout workers may scan at the same
// time.
std::atomic<Scan>& scanInUse() {
    static std::atomic<Scan> scan{scanOf(LowByteScan::Best)};
    return scan;
}

} // namespace

std::int32_t lowByteFrom(const std::uint8_t* text, std::int32_t from, std::int32_t size) {
    // Relaxed order is enough, since the pointer publishes no other data and every scan returns
    // the same position.
    return scanInUse().load(std::memory_order_relaxed)(text, from, size);
}

bool useLowByteScan(LowByteScan scan) {
    const Scan chosen = scanOf(scan);
    if (chosen == nullptr) {
        return false;
    }
    scanInUse().store(chosen, std::memory_order_relaxed);
    return true;
}

} // namespace tessavue
