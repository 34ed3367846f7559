// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/iconv_decoder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tessavue::encoding {
namespace {

constexpr std::size_t BlockPoints = 16384;

bool isContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

IconvDecoder::IconvDecoder(const char* from, const char* shownName, std::size_t unit)
    : handle_(::iconv_open("UTF-32LE", from)), unit_(unit), utf8_(std::strcmp(from, "UTF-8") == 0) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("cannot convert from ") + shownName + ": " +
                                 std::strerror(errno));
    }
}

IconvDecoder::~IconvDecoder() {
    ::iconv_close(handle_);
}

std::size_t IconvDecoder::skipAfterRefusal(std::span<const std::uint8_t> rest) const {
    std::size_t skip = std::min(unit_, rest.size());
    // A broken UTF-8 sequence is one refusal, its continuation bytes with it.
    while (utf8_ && skip < rest.size() && skip < 4 && isContinuation(rest[skip])) {
        ++skip;
    }
    return skip;
}

void IconvDecoder::decode(std::span<const std::uint8_t> bytes,
                          const std::function<void(std::span<const char32_t>)>& take,
                          const std::function<void()>& refused) {
    // Left unset: iconv fills what is read back.
    std::array<char32_t, BlockPoints> block;
    // iconv's interface takes non-const input, but does not write to it.
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    std::size_t inLeft = bytes.size();
    ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        char* out = reinterpret_cast<char*>(block.data());
        std::size_t outLeft = sizeof block;
        const std::size_t result = ::iconv(handle_, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        const std::size_t made = (sizeof block - outLeft) / sizeof(char32_t);
        if (made > 0) {
            take({block.data(), made});
        }
        if (result != static_cast<std::size_t>(-1) || error == E2BIG) {
            continue;
        }
        refused();
        if (error == EINVAL) {
            break; // a sequence cut off by the end of the text
        }
        const std::size_t skip =
            skipAfterRefusal({reinterpret_cast<const std::uint8_t*>(in), inLeft});
        in += skip;
        inLeft -= skip;
        ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    }
}

} // namespace tessavue::encoding
