// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/document.h"
#include "text/encoding/text_encoding.h"

#include <algorithm>
#include <memory>
#include <string>

namespace tessavue::testing {

// The UTF-8 `utf8` read and converted as the viewer holds a UTF-8 text:
// GB2312's characters as their pairs, the others as the text's own.
inline Document convertedFromUtf8(const std::string& utf8) {
    Document doc;
    doc.TextSize = static_cast<std::int32_t>(utf8.size());
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(utf8.size());
    std::copy(utf8.begin(), utf8.end(), doc.TextBuffer.get());
    encoding::ConvertText(doc, encoding::Encoding::Utf8);
    return doc;
}

} // namespace tessavue::testing
