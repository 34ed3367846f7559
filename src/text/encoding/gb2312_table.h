// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/gb2312_bytes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessavue::encoding {

// GB2312's 7445 characters by their Unicode code points: the byte pair of
// each (first byte high), by GB18030's mapping of GB2312's pairs, and the
// older mappings that many files use (U+2015 to A1AA, U+30FB to A1A4,
// U+301C to A1AB). Built once from the C library's iconv.
class Gb2312Table {
public:
    static const Gb2312Table& instance();

    // The pair of `codePoint`, or 0 when GB2312 lacks it.
    std::uint16_t pairOf(char32_t codePoint) const {
        return codePoint < 0x10000 ? pairs_[codePoint] : 0;
    }

    // The code point of a GB2312 pair by GB18030's mapping, or 0 when GB2312
    // leaves the pair empty.
    // Inline: the conversion asks it of nearly every pair of a text.
    char32_t codePointOf(std::uint8_t first, std::uint8_t second) const {
        if (!gb2312::inPairRange(first, second)) {
            return 0;
        }
        return codePoints_[static_cast<std::size_t>(first - gb2312::FirstLead) * 94 +
                           static_cast<std::size_t>(second - gb2312::FirstTrail)];
    }

    // Whether the character at `first` (followed by `second`) is a byte
    // below 0x80 or a pair of GB2312's characters: a text's bytes that
    // GB2312 shows as they are. One look in a table, for the conversion's
    // scan over nearly every character of a text.
    bool keptAsIs(std::uint8_t first, std::uint8_t second) const {
        return keptAsIs_[static_cast<std::size_t>(first) << 8 | second] != 0;
    }

    // The code point of a GB2312 pair by EUC-CN's own mapping, the one the
    // glyph files are made by (it differs from GB18030's in A1A4 and A1AA),
    // or 0 when GB2312 leaves the pair empty.
    char32_t eucCodePointOf(std::uint8_t first, std::uint8_t second) const;

    // Whether every byte of 0x80 or above in `text` stands in a pair of one
    // of GB2312's characters, as what to_gb2312 gives always does.
    bool isPure(std::string_view text) const;
    // How many bytes of `text` stand in no pair of GB2312's characters: 0
    // exactly when it is pure.
    std::int64_t bytesOutside(std::string_view text) const;

private:
    Gb2312Table();

    std::uint16_t pairs_[0x10000] = {};
    char32_t codePoints_[94 * 94] = {};
    char32_t eucCodePoints_[94 * 94] = {};
    std::uint8_t keptAsIs_[0x10000] = {};
};

} // namespace tessavue::encoding
