// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iconv.h>
#include <stdexcept>
#include <string>

namespace tessavue::testing {

// The UTF-8 `utf8` in GB2312, as the viewer holds a text read as GB2312;
// raises when GB2312 lacks one of its characters.
inline std::string gb(const std::string& utf8) {
    iconv_t cd = iconv_open("GB2312", "UTF-8");
    std::string out(utf8.size() * 2 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* put = out.data();
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(cd, &in, &inLeft, &put, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1)) {
        throw std::runtime_error("not GB2312: " + utf8);
    }
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace tessavue::testing
