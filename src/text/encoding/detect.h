// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/encoding/encoding.h"

#include <cstdint>
#include <span>

namespace tessavue::encoding {

// The encoding a text is in, never Auto: a byte order mark says UTF-8 or
// UTF-16; a text whose every byte of 0x80 or above stands in a pair within
// GB2312's rows and cells is GB2312; otherwise the charset detector's
// answer on the first 64 KB, where it names one of ours, and GB2312 when it
// does not.
Encoding detect(std::span<const std::uint8_t> text);

} // namespace tessavue::encoding
