// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tessavue::encoding {

// The UTF-8 bytes of one code point.
std::string utf8Of(char32_t c);

// The code points of well-formed UTF-8, as OpenCC gives it: a character or
// two at a time, too few to open iconv for. A byte that starts no sequence,
// or a sequence cut short, is U+FFFD.
std::u32string codePointsOfUtf8(std::string_view utf8);

// A run of the text's bytes as UTF-8, for other programs: bytes below 0x80
// as they are (CR and LF included), each pair of a GB2312 character by
// GB18030's mapping, and U+FFFD for a pair GB2312 leaves empty and for a
// lead byte with no byte after it.
std::string utf8OfGb2312(std::string_view bytes);

} // namespace tessavue::encoding
