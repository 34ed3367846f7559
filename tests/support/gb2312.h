// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iconv.h>
#include <optional>
#include <stdexcept>
#include <string>

namespace tessavue::testing {

// `text` turned from the encoding `from` into `to` by iconv; none when one
// of its characters cannot be.
inline std::optional<std::string> iconvConverted(const std::string& text, const char* to,
                                                 const char* from) {
    iconv_t cd = iconv_open(to, from);
    std::string out(text.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* put = out.data();
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(cd, &in, &inLeft, &put, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    out.resize(out.size() - outLeft);
    return out;
}

// The UTF-8 `utf8` in GB2312, as the viewer holds a text read as GB2312;
// raises when GB2312 lacks one of its characters.
inline std::string gb(const std::string& utf8) {
    if (std::optional<std::string> out = iconvConverted(utf8, "GB2312", "UTF-8")) {
        return *out;
    }
    throw std::runtime_error("not GB2312: " + utf8);
}

} // namespace tessavue::testing
