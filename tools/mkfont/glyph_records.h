// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace tessavue::mkfont {

// The two bytes of a GB2312 character in its EUC-CN form.
struct BytePair {
    std::uint8_t first = 0;
    std::uint8_t second = 0;

    bool operator==(const BytePair&) const = default;
};

// The character of a GB2312 pair by EUC-CN's mapping, whose glyph the
// pair's record holds; nothing for a pair that GB2312 leaves empty or that
// is not a GB2312 pair at all.
std::optional<char32_t> CodePointOfPair(BytePair pair);

// The byte pair whose main rows lead to glyph file record k (1 to 7426):
// records 1 to 658 are GB2312 rows 1 to 7, records 659 to 7426 rows 16 to
// 87; the first byte is A0 + row, the second A0 + cell.
BytePair RecordPair(int k);

// Records from this one on hold the Chinese characters; those before are the
// symbol rows.
inline constexpr int FirstCharacterRecord = 659;

} // namespace tessavue::mkfont
