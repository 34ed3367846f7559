// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tessavue {

// Bytes begin to end - 1 of the text.
struct ByteRange {
    std::int32_t begin = 0;
    std::int32_t end = 0;

    bool empty() const { return end <= begin; }
    bool contains(std::int32_t pos) const { return pos >= begin && pos < end; }
    bool overlaps(std::int32_t from, std::int32_t to) const { return begin < to && from < end; }
    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

} // namespace tessavue
