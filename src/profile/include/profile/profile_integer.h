// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace tessavue {

// Reads a profile value as a signed 32-bit integer: an optional sign, then
// decimal digits, or hexadecimal digits after "0x" (either case) or "$".
// Hexadecimal takes up to 32 bits and wraps into the signed range, so
// "$FFFFFFFF" is -1. Anything else, an empty text or a decimal value out of
// range included, gives `fallback`.
std::int32_t profileInteger(std::string_view text, std::int32_t fallback);

} // namespace tessavue
