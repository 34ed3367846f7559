// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/simplified_form.h"

#include "text/encoding/gb2312_table.h"
#include "text/encoding/opencc_converter.h"

#include <mutex>
#include <opencc/opencc.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace tessavue::encoding {
namespace {

class Simplifier {
public:
    // Without OpenCC every answer is 0: nothing has a simplified form.
    Simplifier() {
        try {
            opencc_.emplace(OPENCC_DEFAULT_CONFIG_TRAD_TO_SIMP);
        } catch (const std::runtime_error&) {
        }
    }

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
    std::uint16_t convert(char32_t codePoint) {
        if (!opencc_) {
            return 0;
        }
        const std::u32string simplified = opencc_->convert(codePoint);
        return simplified.size() == 1 ? Gb2312Table::instance().pairOf(simplified.front()) : 0;
    }

    std::optional<OpenccConverter> opencc_;
    std::mutex mutex_;
    std::unordered_map<char32_t, std::uint16_t> answers_;
};

} // namespace

std::uint16_t simplifiedPairOf(char32_t codePoint) {
    static Simplifier simplifier;
    return simplifier.pairOf(codePoint);
}

} // namespace tessavue::encoding
