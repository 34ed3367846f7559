// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/gb2312_table.h"

#include "base/gb2312_bytes.h"

#include <algorithm>
#include <cstring>
#include <iconv.h>
#include <stdexcept>
#include <string>
#include <utility>

namespace tessavue::encoding {
namespace {

// The one code point that `pair` decodes to, or 0.
char32_t decodePair(iconv_t decoder, std::uint8_t first, std::uint8_t second) {
    char in[2] = {static_cast<char>(first), static_cast<char>(second)};
    // Room for two code points, though one is wanted: exactly one leaves 4 of the 8 bytes, while a
    // pair that decodes to two leaves 0 and is turned down.
    char32_t out[2] = {};
    char* inPointer = in;
    char* outPointer = reinterpret_cast<char*>(out);
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    ::iconv(decoder, nullptr, nullptr, nullptr, nullptr);
    // The call before this one resets the decoder, so that a refused pair leaves no state behind
    // for the next.
    if (::iconv(decoder, &inPointer, &inLeft, &outPointer, &outLeft) ==
            static_cast<std::size_t>(-1) ||
        outLeft != sizeof(char32_t)) {
        return 0;
    }
    // iconv wrote little-endian bytes, so reading them as char32_t relies on a little-endian
    // machine.
    return out[0];
}

iconv_t openDecoder(const char* from) {
    const iconv_t decoder = ::iconv_open("UTF-32LE", from);
    // iconv_open reports failure as -1, not as null.
    if (decoder == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("cannot convert from ") + from);
    }
    return decoder;
}

// Rows of 94 cells: FirstLead with FirstTrail is 0, and the next lead byte with FirstTrail is 94.
// Both bytes must be in range, or the subtraction gives an index outside the arrays.
std::size_t cellIndex(std::uint8_t first, std::uint8_t second) {
    return static_cast<std::size_t>(first - gb2312::FirstLead) * 94 +
           static_cast<std::size_t>(second - gb2312::FirstTrail);
}

} // namespace

const Gb2312Table& Gb2312Table::instance() {
    // Built on the first call; C++ makes concurrent first callers wait until it is complete.
    static const Gb2312Table table;
    return table;
}

Gb2312Table::Gb2312Table() {
    // EUC-CN says which pairs GB2312 fills; GB18030 gives their characters.
    const iconv_t gb2312 = openDecoder("EUC-CN");
    const iconv_t gb18030 = openDecoder("GB18030");
    for (int first = gb2312::FirstLead; first <= gb2312::LastLead; ++first) {
        for (int second = gb2312::FirstTrail; second <= gb2312::LastTrail; ++second) {
            const auto a = static_cast<std::uint8_t>(first);
            const auto b = static_cast<std::uint8_t>(second);
            const char32_t euc = decodePair(gb2312, a, b);
            if (euc == 0) {
                // The cell keeps its 0, which the lookups report as an empty pair.
                continue;
            }
            eucCodePoints_[cellIndex(a, b)] = euc;
            const char32_t codePoint = decodePair(gb18030, a, b);
            // pairs_ has 0x10000 entries indexed by code point, so a higher one would be written
            // past its end.
            if (codePoint != 0 && codePoint < 0x10000) {
                pairs_[codePoint] = static_cast<std::uint16_t>(first << 8 | second);
                codePoints_[cellIndex(a, b)] = codePoint;
                keptAsIs_[static_cast<std::size_t>(first) << 8 | b] = 1;
            }
        }
    }
    ::iconv_close(gb2312);
    ::iconv_close(gb18030);
    // Indexes below 0x8000 have a first byte below 0x80, which is kept whatever follows it: 0x41
    // covers 0x4100 to 0x41FF.
    std::fill(keptAsIs_, keptAsIs_ + 0x8000, std::uint8_t{1});
    for (const auto& [codePoint, pair] :
         {std::pair<char32_t, std::uint16_t>{0x2015, 0xA1AA}, {0x30FB, 0xA1A4}, {0x301C, 0xA1AB}}) {
        // Fills only gaps, so GB18030's mapping wins. This works one way: U+2015 is written as
        // A1AA, but codePoints_ is not changed, so A1AA still reads back as GB18030's character.
        if (pairs_[codePoint] == 0) {
            pairs_[codePoint] = pair;
        }
    }
}

std::int64_t Gb2312Table::bytesOutside(std::string_view text) const {
    std::int64_t outside = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (!gb2312::leadsPair(byte)) {
            continue;
        }
        if (i + 1 < text.size() && codePointOf(byte, static_cast<std::uint8_t>(text[i + 1])) != 0) {
            ++i;
        } else {
            // Only the lead byte is counted, and the next byte is looked at afresh: B0 41 counts
            // 1, and 41 then passes as a single byte.
            ++outside;
        }
    }
    return outside;
}

bool Gb2312Table::isPure(std::string_view text) const {
    return bytesOutside(text) == 0;
}

char32_t Gb2312Table::eucCodePointOf(std::uint8_t first, std::uint8_t second) const {
    if (!gb2312::inPairRange(first, second)) {
        return 0;
    }
    return eucCodePoints_[cellIndex(first, second)];
}

} // namespace tessavue::encoding
