// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/encoding/encoding.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessavue::encoding {

// The encoding a text is in, never Auto: a byte order mark says UTF-8 or
// UTF-16; a text whose every byte of 0x80 or above stands in a pair within
// GB2312's rows and cells is GB2312; otherwise the charset detector's
// answer on the first 64 KB, where it names one of ours, and GB2312 when it
// does not.
Encoding detect(std::span<const std::uint8_t> text);

// The bytes of its beginning that detect() reads at most, but for the test
// of purity, which reads the whole text.
inline constexpr std::size_t DetectionBeginning = 64 * 1024;

// detect() as a text arrives in parts, told from its beginning (at least
// DetectionBeginning bytes, or the whole text): a mark or bytes that are not
// pure GB2312 decide the encoding at once, since the detector reads no
// further than the beginning; a pure beginning says GB2312 only while the
// rest is pure too (PureUntil), and askDetector()'s answer once it is not.
struct EarlyDetection {
    Encoding encoding = Encoding::GB2312;
    bool decided = false;
};
EarlyDetection detectFromBeginning(std::span<const std::uint8_t> beginning);

// Where pure GB2312 ends in `text`, checked from `from` (a character's
// start): the first byte that is not, or with `impure` false how far the
// check could go (not into a pair whose second byte has not come, unless
// `whole`).
struct Purity {
    std::size_t until = 0;
    bool impure = false;
};
Purity PureUntil(std::span<const std::uint8_t> text, std::size_t from, bool whole);

// The charset detector's answer on the first DetectionBeginning bytes.
Encoding askDetector(std::span<const std::uint8_t> text);

} // namespace tessavue::encoding
