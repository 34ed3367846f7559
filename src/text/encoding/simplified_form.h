// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tessavue::encoding {

// The GB2312 pair of the simplified form of `codePoint`, by OpenCC's
// traditional-to-simplified conversion of that one character, else by the
// variant table made from Unicode's variant data (疎 as 疏, 劒 as 剑); 0 when
// neither gives a single character that GB2312 has. OpenCC is
// loaded on first use and answers are kept, as a text asks for the same
// characters again and again.
std::uint16_t simplifiedPairOf(char32_t codePoint);

} // namespace tessavue::encoding
