// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/profile_integer.h"

#include <charconv>

namespace tessavue {

// Turns text into a 32-bit integer: an optional sign, then decimal digits, or hex digits after
// "0x", "0X" or "$". Text that does not fit this form to its last character, blanks included, or
// is out of range gives the fallback.
std::int32_t profileInteger(std::string_view text, std::int32_t fallback) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    }
    // from_chars would take a second sign; only digits may follow here.
    if (text.empty() || text.front() == '-' || text.front() == '+') {
        return fallback;
    }
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return fallback;
    }
    if (base == 16) {
        // Hex stands for a bit pattern, so all 32 bits may be used: "0xFFFFFFFF" gives -1, as does
        // "-$1".
        if (magnitude > 0xFFFFFFFFu) {
            return fallback;
        }
        const auto bits = static_cast<std::uint32_t>(magnitude);
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    // The negative side reaches one further: "-2147483648" is taken, "2147483648" falls back.
    const std::uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    if (magnitude > limit) {
        return fallback;
    }
    // Negated while unsigned, as 2147483648 does not fit a signed 32-bit integer.
    return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(magnitude))
                    : static_cast<std::int32_t>(magnitude);
}

} // namespace tessavue
