// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/utf8.h"

#include "base/gb2312.h"
#include "text/encoding/gb2312_table.h"

namespace tessavue::encoding {

std::string utf8Of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string utf8OfGb2312(std::string_view bytes) {
    constexpr char32_t Replacement = 0xFFFD;
    const Gb2312Table& table = Gb2312Table::instance();
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        if (!gb2312::leadsPair(b)) {
            out += static_cast<char>(b);
            continue;
        }
        char32_t c = Replacement;
        if (i + 1 < bytes.size()) {
            c = table.codePointOf(b, static_cast<std::uint8_t>(bytes[i + 1]));
            c = c == 0 ? Replacement : c;
            ++i;
        }
        out += utf8Of(c);
    }
    return out;
}

} // namespace tessavue::encoding
