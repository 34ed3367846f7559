// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/encoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace tessavue::encoding {
namespace {

constexpr std::array<std::pair<const char*, Encoding>, 7> Names{{
    {"GB2312", Encoding::GB2312},
    {"Auto", Encoding::Auto},
    {"GB18030", Encoding::GB18030},
    {"UTF-8", Encoding::Utf8},
    {"UTF-16", Encoding::Utf16},
    {"Big5", Encoding::Big5},
    {"GBK", Encoding::GB18030},
}};

bool sameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::optional<Encoding> parseEncoding(std::string_view name) {
    for (const auto& [text, encoding] : Names) {
        if (sameLetters(name, text)) {
            return encoding;
        }
    }
    return std::nullopt;
}

const char* encodingName(Encoding encoding) {
    for (const auto& [text, named] : Names) {
        if (named == encoding) {
            return text;
        }
    }
    return "GB2312";
}

} // namespace tessavue::encoding
