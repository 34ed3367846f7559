// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tessavue {

// A colour as the viewer stores it: red in the lowest byte, then green, then
// blue, the top byte 0 (0x00BBGGRR).
using Colour = std::uint32_t;

inline constexpr Colour clBlack = 0x000000;
inline constexpr Colour clGreen = 0x008000;
inline constexpr Colour clWhite = 0xFFFFFF;

inline constexpr std::uint8_t redOf(Colour c) {
    return static_cast<std::uint8_t>(c);
}
inline constexpr std::uint8_t greenOf(Colour c) {
    return static_cast<std::uint8_t>(c >> 8);
}
inline constexpr std::uint8_t blueOf(Colour c) {
    return static_cast<std::uint8_t>(c >> 16);
}
inline constexpr Colour colourOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return Colour{red} | Colour{green} << 8 | Colour{blue} << 16;
}

} // namespace tessavue
