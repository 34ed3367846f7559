// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/simplified_form.h"

#include "text/encoding/gb2312_table.h"
#include "text/encoding/utf8.h"

#include <memory>
#include <mutex>
#include <opencc/opencc.h>
#include <string>
#include <unordered_map>

namespace tessavue::encoding {
namespace {

// The single code point that `utf8` holds, or 0 when it holds another count.
char32_t onlyCodePoint(const std::string& utf8) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    if (size == 0) {
        return 0;
    }
    const unsigned char lead = bytes[0];
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length != size) {
        return 0;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        c = c << 6 | (bytes[i] & 0x3F);
    }
    return c;
}

class Simplifier {
public:
    Simplifier() : handle_(::opencc_open(OPENCC_DEFAULT_CONFIG_TRAD_TO_SIMP)) {}
    ~Simplifier() {
        if (loaded()) {
            ::opencc_close(handle_);
        }
    }
    Simplifier(const Simplifier&) = delete;
    Simplifier& operator=(const Simplifier&) = delete;

    std::uint16_t pairOf(char32_t codePoint) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto known = answers_.find(codePoint);
        if (known != answers_.end()) {
            return known->second;
        }
        const std::uint16_t pair = convert(codePoint);
        answers_.emplace(codePoint, pair);
        return pair;
    }

private:
    bool loaded() const { return handle_ != reinterpret_cast<opencc_t>(-1); }

    std::uint16_t convert(char32_t codePoint) {
        if (!loaded()) {
            return 0;
        }
        const std::string in = utf8Of(codePoint);
        const std::unique_ptr<char, decltype(&::opencc_convert_utf8_free)> out(
            ::opencc_convert_utf8(handle_, in.data(), in.size()), &::opencc_convert_utf8_free);
        if (!out) {
            return 0;
        }
        return Gb2312Table::instance().pairOf(onlyCodePoint(out.get()));
    }

    opencc_t handle_;
    std::mutex mutex_;
    std::unordered_map<char32_t, std::uint16_t> answers_;
};

} // namespace

std::uint16_t simplifiedPairOf(char32_t codePoint) {
    static Simplifier simplifier;
    return simplifier.pairOf(codePoint);
}

} // namespace tessavue::encoding
