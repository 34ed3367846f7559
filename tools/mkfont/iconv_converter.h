// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iconv.h>
#include <optional>
#include <string>
#include <string_view>

namespace tessavue::mkfont {

// One iconv conversion between two encodings, opened once and reused.
class IconvConverter {
public:
    // Raises std::runtime_error when the system cannot convert between them.
    IconvConverter(const char* to, const char* from);
    ~IconvConverter();
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    // The bytes of `in` converted whole; nothing when `in` holds a sequence
    // that is invalid, incomplete or has no equivalent in the target.
    std::optional<std::string> convert(std::string_view in);

private:
    iconv_t handle_;
};

// UTF-32LE bytes as code points (a trailing part of a unit is dropped).
std::u32string fromUtf32le(std::string_view bytes);
// Code points as UTF-32LE bytes.
std::string toUtf32le(std::u32string_view text);

} // namespace tessavue::mkfont
