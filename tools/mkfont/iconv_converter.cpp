// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/iconv_converter.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tessavue::mkfont {

// Wraps one iconv handle for repeated whole-string conversions, and packs code points to and from
// little-endian bytes. The handle is opened here and closed by the destructor; a failed open
// throws, so the destructor never runs on an invalid one. A conversion resets the handle, then
// lets iconv advance the input and output pointers until no input is left.
IconvConverter::IconvConverter(const char* to, const char* from) : handle_(::iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to +
                                 ": " + std::strerror(errno));
    }
}

IconvConverter::~IconvConverter() {
    ::iconv_close(handle_);
}

std::optional<std::string> IconvConverter::convert(std::string_view in) {
    // Back to the initial shift state, whatever the last call left.
    ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    // A first guess at the size; the loop doubles it whenever iconv reports E2BIG.
    std::string out(in.size() * 4 + 16, '\0');
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (::iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) {
            continue;
        }
        if (errno != E2BIG) {
            return std::nullopt;
        }
        const std::size_t used = out.size() - outLeft;
        out.resize(out.size() * 2);
        // resize may move the buffer, so the output pointer is rebuilt from the count of bytes
        // already written. The input position stays where iconv left it.
        outPtr = out.data() + used;
        outLeft = out.size() - used;
    }
    out.resize(out.size() - outLeft);
    return out;
}

std::u32string fromUtf32le(std::string_view bytes) {
    std::u32string text;
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        char32_t unit = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // The cast to unsigned char keeps a byte of 0x80 or above from sign-extending over the
            // higher bits. Bytes 00 4E 00 00 give 0x4E00.
            unit |= static_cast<char32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        }
        text += unit;
    }
    return text;
}

std::string toUtf32le(std::u32string_view text) {
    std::string bytes;
    for (const char32_t unit : text) {
        for (int i = 0; i < 4; ++i) {
            bytes += static_cast<char>((unit >> (8 * i)) & 0xFF);
        }
    }
    return bytes;
}

} // namespace tessavue::mkfont
