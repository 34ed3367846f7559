// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessavue::mkfont {

// Small helpers for the line-based font formats.

// The line without the carriage return a CRLF file leaves at its end.
std::string_view withoutCarriageReturn(std::string_view line);

// Whether every character is a hex digit (true for an empty view).
bool allHex(std::string_view text);

// The value of 1 to 8 hex digits; nothing for anything else.
std::optional<std::uint32_t> parseHex(std::string_view text);

// The value of a decimal integer with an optional minus sign that fits an
// int; nothing for anything else.
std::optional<int> parseInt(std::string_view text);

// The words of a line, split at spaces and tabs.
std::vector<std::string_view> words(std::string_view line);

} // namespace tessavue::mkfont
