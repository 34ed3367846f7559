// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iconv.h>
#include <span>
#include <string>

namespace tessavue::encoding {

// Decodes bytes of one encoding into code points through the C library's
// iconv, in blocks, going on past every sequence that iconv refuses.
class IconvDecoder {
public:
    // `from` is iconv's name of the encoding; a refused sequence is skipped
    // `unit` bytes at a time (2 for UTF-16, else 1). Raises
    // std::runtime_error naming `shownName` when iconv cannot decode it.
    IconvDecoder(const char* from, const char* shownName, std::size_t unit);
    ~IconvDecoder();
    IconvDecoder(const IconvDecoder&) = delete;
    IconvDecoder& operator=(const IconvDecoder&) = delete;

    // Each decoded block of code points goes to `take`; each refused or
    // incomplete sequence to `refused`.
    void decode(std::span<const std::uint8_t> bytes,
                const std::function<void(std::span<const char32_t>)>& take,
                const std::function<void()>& refused);

private:
    std::size_t skipAfterRefusal(std::span<const std::uint8_t> rest) const;

    iconv_t handle_;
    std::size_t unit_;
    bool utf8_;
};

} // namespace tessavue::encoding
