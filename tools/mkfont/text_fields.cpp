// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/text_fields.h"

#include <algorithm>
#include <charconv>

namespace tessavue::mkfont {
namespace {

// Plain range tests accept any char value, whereas std::isxdigit is undefined for negative ones
// and depends on the C locale.
bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

std::string_view withoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

bool allHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isHexDigit);
}

std::optional<std::uint32_t> parseHex(std::string_view text) {
    // std::from_chars would stop quietly at the first non-digit, so "12G" has to be refused here.
    // Eight digits reach at most FFFFFFFF, which fits the 32-bit value, so the call below cannot
    // fail. The empty view needs its own test because allHex accepts it.
    if (text.empty() || text.size() > 8 || !allHex(text)) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "12x" parses as 12 but stops at the x. Values
    // beyond an int set the error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The views point into the caller's buffer, which must outlive them. Runs of blanks give no empty
// words.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) {
            break;
        }
        // The last word may have no blank after it; npos is then cut to the line's length.
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        result.push_back(line.substr(start, end - start));
        at = end;
    }
    return result;
}

} // namespace tessavue::mkfont
