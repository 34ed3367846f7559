// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/traditional.h"

#include <memory>
#include <stdexcept>

namespace tessavue::mkfont {

Traditional::Traditional() : handle_(::opencc_open(OPENCC_DEFAULT_CONFIG_SIMP_TO_TRAD)) {
    // opencc_open reports failure as -1, not as null. Throwing here also keeps that value from
    // opencc_close, since the destructor does not run for an object whose constructor threw.
    if (handle_ == reinterpret_cast<opencc_t>(-1)) {
        throw std::runtime_error(std::string("OpenCC cannot load ") +
                                 OPENCC_DEFAULT_CONFIG_SIMP_TO_TRAD + ": " + ::opencc_error());
    }
}

Traditional::~Traditional() {
    ::opencc_close(handle_);
}

// Goes from UTF-32 to UTF-8, through OpenCC and back; if a step fails, the character is returned
// unchanged.
std::u32string Traditional::convert(char32_t simplified) {
    const auto utf8 = toUtf8_.convert(toUtf32le({&simplified, 1}));
    if (!utf8) {
        return {simplified};
    }
    // OpenCC allocates the result, which has to be released by its own free function.
    const std::unique_ptr<char, decltype(&::opencc_convert_utf8_free)> converted(
        ::opencc_convert_utf8(handle_, utf8->data(), utf8->size()), &::opencc_convert_utf8_free);
    if (!converted) {
        return {simplified};
    }
    const auto back = fromUtf8_.convert(converted.get());
    return back ? fromUtf32le(*back) : std::u32string{simplified};
}

} // namespace tessavue::mkfont
