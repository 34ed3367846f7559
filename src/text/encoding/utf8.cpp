// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/utf8.h"

#include "base/gb2312_bytes.h"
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
        // Three bytes carry 4, 6 and 6 bits: U+4E2D splits into 4, 38 and 2D (hex), giving E4 B8
        // AD.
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

std::u32string codePointsOfUtf8(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC0 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF8 ? 4
                                                 : 0;
        // Only one byte is passed over, so those after it are tried as leads themselves: a text
        // ending in E4 B8 gives U+FFFD twice.
        if (length == 0 || i + length > utf8.size()) {
            out += char32_t{0xFFFD};
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead: for three bytes 0x7F >> 3 is 0x0F, and E4
        // leaves 4. A single byte is taken whole, as 0x7F >> 1 would cost 'A' (0x41) its bit 0x40.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out += c;
        i += length;
    }
    return out;
}

std::string utf8OfGb2312(std::string_view bytes) {
    constexpr char32_t Replacement = 0xFFFD;
    const Gb2312Table& table = Gb2312Table::instance();
    std::string out;
    // A pair's two bytes become at most three for code points below U+10000, U+FFFD included.
    out.reserve(bytes.size() * 3 / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        if (!gb2312::leadsPair(b)) {
            out += static_cast<char>(b);
            continue;
        }
        char32_t c = Replacement;
        // A lead that ends the run keeps U+FFFD, set beforehand.
        if (i + 1 < bytes.size()) {
            c = table.codePointOf(b, static_cast<std::uint8_t>(bytes[i + 1]));
            c = c == 0 ? Replacement : c;
            // The second byte is used up even when the pair is empty, so that the pairs after it
            // stay in step.
            ++i;
        }
        out += utf8Of(c);
    }
    return out;
}

} // namespace tessavue::encoding
