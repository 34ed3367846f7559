// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tessavue::testing {

// The layout written step by step, its steps numbered as a state machine
// (the numbers are the cases of its switch), without any speed-up: the
// yardstick for the real one. Returns the line starts, or
// nothing when more than 16368 lines would be needed.
inline std::optional<std::vector<std::int32_t>>
referenceLayout(const std::vector<std::uint8_t>& text, std::int32_t width) {
    const auto size = static_cast<std::int32_t>(text.size());
    std::vector<std::int32_t> starts;
    std::int32_t pos = 0;
    std::int32_t col = 0;
    std::int32_t breakCol = -1;
    std::uint8_t b = 0;
    int step = 2;
    for (;;) {
        switch (step) {
        case 2:
            if (pos >= size) {
                return starts;
            }
            if (starts.size() == 16368) {
                return std::nullopt;
            }
            starts.push_back(pos);
            col = 0;
            breakCol = -1;
            step = 3;
            break;
        case 3:
            step = col >= width ? 5 : 4;
            break;
        case 4:
            b = text[static_cast<std::size_t>(pos)];
            ++pos;
            ++col;
            if (pos >= size - 1) {
                return starts;
            }
            if (b >= 0x80) {
                ++pos;
                ++col;
                breakCol = col;
                if (pos >= size - 1) {
                    return starts;
                }
                step = col >= width ? 2 : 3;
            } else if (b == 0x20) {
                breakCol = col;
                step = 3;
            } else if (b == 0x0A) {
                step = 2;
            } else {
                step = 3;
            }
            break;
        case 5: {
            const std::uint8_t next = text[static_cast<std::size_t>(pos)];
            if (b >= 0x41 && b <= 0x7A && next >= 0x41 && next <= 0x7A && breakCol > 0) {
                pos -= col - breakCol;
            }
            step = 2;
            break;
        }
        }
    }
}

} // namespace tessavue::testing
