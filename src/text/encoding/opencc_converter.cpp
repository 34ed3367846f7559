// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/opencc_converter.h"

#include "text/encoding/utf8.h"

#include <memory>
#include <opencc/opencc.h>
#include <stdexcept>

namespace tessavue::encoding {

// Wraps one OpenCC handle for the life of the object, passing UTF-8 in and copying the answer out
// before OpenCC's buffer is freed.
OpenccConverter::OpenccConverter(const char* config) : handle_(::opencc_open(config)) {
    // OpenCC reports failure as -1, not null. Throwing from the constructor also means the
    // destructor never closes that value.
    if (handle_ == reinterpret_cast<opencc_t>(-1)) {
        throw std::runtime_error(std::string("OpenCC cannot load ") + config + ": " +
                                 ::opencc_error());
    }
}

OpenccConverter::~OpenccConverter() {
    ::opencc_close(handle_);
}

std::u32string OpenccConverter::convert(char32_t c) const {
    const std::string in = utf8Of(c);
    const std::unique_ptr<char, decltype(&::opencc_convert_utf8_free)> out(
        ::opencc_convert_utf8(handle_, in.data(), in.size()), &::opencc_convert_utf8_free);
    // Null means the conversion failed, so the caller gets its character back unchanged.
    if (!out) {
        return {c};
    }
    return codePointsOfUtf8(out.get());
}

std::string OpenccConverter::convertText(std::string_view utf8) const {
    const std::unique_ptr<char, decltype(&::opencc_convert_utf8_free)> out(
        ::opencc_convert_utf8(handle_, utf8.data(), utf8.size()), &::opencc_convert_utf8_free);
    return out ? std::string(out.get()) : std::string(utf8);
}

} // namespace tessavue::encoding
