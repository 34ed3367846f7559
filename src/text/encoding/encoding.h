// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace tessavue::encoding {

// The encodings a text may come in, and Auto: let the text tell.
enum class Encoding { GB2312, Auto, GB18030, Utf8, Utf16, Big5 };

// The encoding a name stands for, in any case: GB2312, Auto, GB18030 (also
// GBK), UTF-8, UTF-16, Big5; nothing for any other name.
std::optional<Encoding> parseEncoding(std::string_view name);

// The name as it is written: "GB2312", "Auto", "GB18030", "UTF-8",
// "UTF-16", "Big5".
const char* encodingName(Encoding encoding);

} // namespace tessavue::encoding
