// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/simplified_form.h"

#include "text/encoding/gb2312_table.h"
#include "text/encoding/opencc_converter.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <opencc/opencc.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace tessavue::encoding {
namespace {

struct Variant {
    char32_t from;
    char32_t to;
};
// CJK characters that GB2312 lacks, each with a variant GB2312 holds (or
// the simplified form of one), by Unicode's variant data.
constexpr Variant Variants[] = {
#include "variant_table.inc"
};

// The table's GB2312 character for `codePoint`, or 0.
char32_t variantOf(char32_t codePoint) {
    const auto found =
        std::lower_bound(std::begin(Variants), std::end(Variants), codePoint,
                         [](const Variant& variant, char32_t c) { return variant.from < c; });
    return found != std::end(Variants) && found->from == codePoint ? found->to : 0;
}

class Simplifier {
public:
    // Without OpenCC only the variant table gives simplified forms.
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
    // OpenCC's simplified form first, then the variant table.
    std::uint16_t convert(char32_t codePoint) {
        const Gb2312Table& table = Gb2312Table::instance();
        if (opencc_) {
            const std::u32string simplified = opencc_->convert(codePoint);
            if (simplified.size() == 1) {
                if (const std::uint16_t pair = table.pairOf(simplified.front()); pair != 0) {
                    return pair;
                }
            }
        }
        const char32_t variant = variantOf(codePoint);
        return variant != 0 ? table.pairOf(variant) : 0;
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
