// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mkfont/iconv_converter.h"

#include <opencc.h>
#include <string>

namespace tessavue::mkfont {

// OpenCC's simplified-to-traditional conversion ("s2t.json" from OpenCC's
// own data folder).
class Traditional {
public:
    // Raises std::runtime_error with OpenCC's reason when it cannot start.
    Traditional();
    ~Traditional();
    Traditional(const Traditional&) = delete;
    Traditional& operator=(const Traditional&) = delete;

    // The traditional form of a character, as OpenCC gives it (which may in
    // principle be more than one character).
    std::u32string convert(char32_t simplified);

private:
    // OpenCC works on UTF-8; iconv does the conversions both ways. They come
    // before the OpenCC handle so that a failure of theirs leaves none open.
    IconvConverter toUtf8_{"UTF-8", "UTF-32LE"};
    IconvConverter fromUtf8_{"UTF-32LE", "UTF-8"};
    opencc_t handle_;
};

} // namespace tessavue::mkfont
