// SPDX-License-Identifier: GPL-3.0-or-later
// Converts arbitrary bytes from every encoding: whatever they hold, the
// result is pure GB2312 (single bytes below 0x80 and pairs of GB2312's
// characters), and GB2312 itself comes back unchanged.
#include "text/encoding/detect.h"
#include "text/encoding/gb2312_table.h"
#include "text/encoding/to_gb2312.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using namespace tessavue;
using encoding::Encoding;

void checkPure(const std::string& text) {
    if (!encoding::Gb2312Table::instance().isPure(text)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    constexpr Encoding Encodings[] = {Encoding::GB2312, Encoding::Auto,  Encoding::GB18030,
                                      Encoding::Utf8,   Encoding::Utf16, Encoding::Big5};
    const Encoding chosen = Encodings[data[0] % 6];
    const std::span<const std::uint8_t> text(data + 1, size - 1);
    const encoding::Conversion result = encoding::to_gb2312(text, chosen);
    if (chosen == Encoding::GB2312 || chosen == Encoding::Auto) {
        if (result.bytes.size() != text.size() ||
            (!text.empty() && std::memcmp(result.bytes.data(), text.data(), text.size()) != 0)) {
            std::abort();
        }
        return 0;
    }
    checkPure(result.bytes);
    if (encoding::detect(text) == Encoding::Auto) {
        std::abort();
    }
    return 0;
}
