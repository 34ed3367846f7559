// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tessavue::encoding {

// The UTF-8 bytes of one code point.
std::string utf8Of(char32_t c);

} // namespace tessavue::encoding
