// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tessavue::encoding {

// One of OpenCC's conversions (a configuration of OpenCC's own data folder,
// such as OPENCC_DEFAULT_CONFIG_SIMP_TO_TRAD), loaded once and reused: the
// one place the programs start OpenCC.
class OpenccConverter {
public:
    // Raises std::runtime_error "OpenCC cannot load CONFIG: REASON" when
    // OpenCC cannot start with it.
    explicit OpenccConverter(const char* config);
    ~OpenccConverter();
    OpenccConverter(const OpenccConverter&) = delete;
    OpenccConverter& operator=(const OpenccConverter&) = delete;

    // One character converted, as OpenCC gives it: possibly more than one
    // character, and the character itself when OpenCC gives nothing.
    std::u32string convert(char32_t c) const;
    // UTF-8 text converted, phrase by phrase, into UTF-8; the text itself
    // when OpenCC gives nothing.
    std::string convertText(std::string_view utf8) const;

private:
    void* handle_;
};

} // namespace tessavue::encoding
