// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/script.h"

#include "base/ascii_case.h"
#include "base/gb2312_bytes.h"
#include "text/encoding/opencc_converter.h"
#include "text/encoding/own_pairs.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace tessavue::encoding {
namespace {

// Judges from a text's opening bytes which script it is written in, and picks the OpenCC
// configuration that shows it in another. The judgement weighs distinct characters by their
// frequency, so each is converted once per converter however often it occurs. Its WrittenScript
// result is the column that ScriptConfig looks up, with the wanted Script as the row. One small
// table serves both directions between scripts and their profile names.
struct ScriptEntry {
    Script script;
    std::string_view name;
};
constexpr std::array<ScriptEntry, 5> Scripts{{{Script::AsWritten, "AsWritten"},
                                              {Script::Simplified, "Simplified"},
                                              {Script::Traditional, "Traditional"},
                                              {Script::Taiwan, "Taiwan"},
                                              {Script::HongKong, "HongKong"}}};

// The Chinese characters of the text's first bytes, each with how often it
// comes.
std::unordered_map<char32_t, std::int64_t> sampleCharacters(const Document& doc) {
    std::unordered_map<char32_t, std::int64_t> counts;
    const std::string_view text = doc.textShown().substr(0, ScriptSampleBytes);
    for (std::size_t at = 0; at < text.size();) {
        const auto b = static_cast<std::uint8_t>(text[at]);
        // A lead byte at the very end, as when the sample's limit splits a pair, is stepped over
        // alone, so text[at + 1] below stays within the sample.
        if (!gb2312::leadsPair(b) || at + 1 == text.size()) {
            ++at;
            continue;
        }
        const char32_t c = CharacterOfPair(doc, b, static_cast<std::uint8_t>(text[at + 1]));
        if (IsChineseCharacter(c)) {
            ++counts[c];
        }
        at += 2;
    }
    return counts;
}

// Compares whole strings, so a character converted into several counts as changed too.
bool changes(const OpenccConverter& conversion, char32_t c) {
    return conversion.convert(c) != std::u32string(1, c);
}

} // namespace

std::string_view ScriptName(Script script) {
    for (const ScriptEntry& entry : Scripts) {
        if (entry.script == script) {
            return entry.name;
        }
    }
    // A value outside the table gets the first entry's name, AsWritten.
    return Scripts.front().name;
}

std::optional<Script> ScriptNamed(std::string_view name) {
    for (const ScriptEntry& entry : Scripts) {
        if (SameIgnoringCase(entry.name, name)) {
            return entry.script;
        }
    }
    return std::nullopt;
}

WrittenScript TellWrittenScript(const Document& doc) {
    const std::unordered_map<char32_t, std::int64_t> counts = sampleCharacters(doc);
    // Without Chinese characters there is nothing to weigh, and no converter is loaded.
    if (counts.empty()) {
        return WrittenScript::Simplified;
    }
    const OpenccConverter toTraditional("s2t.json");
    const OpenccConverter toSimplified("t2s.json");
    std::int64_t simplifiedOnly = 0;
    std::int64_t traditionalOnly = 0;
    for (const auto& [c, n] : counts) {
        simplifiedOnly += changes(toTraditional, c) ? n : 0;
        traditionalOnly += changes(toSimplified, c) ? n : 0;
    }
    // A tie, 0 to 0 included, counts as simplified, so the four converters below are loaded only
    // for a text with more traditional evidence.
    if (traditionalOnly <= simplifiedOnly) {
        return WrittenScript::Simplified;
    }
    // Of OpenCC's three traditional usages, the one whose conversion into
    // it changes the fewest characters: a text in Taiwan's forms loses
    // none to t2tw, one in OpenCC's standard forms none to tw2t and hk2t.
    const OpenccConverter fromTaiwan("tw2t.json");
    const OpenccConverter fromHongKong("hk2t.json");
    const OpenccConverter toTaiwan("t2tw.json");
    const OpenccConverter toHongKong("t2hk.json");
    std::int64_t standard = 0;
    std::int64_t taiwan = 0;
    std::int64_t hongKong = 0;
    for (const auto& [c, n] : counts) {
        // A character that both conversions change still adds its n once.
        standard += changes(fromTaiwan, c) || changes(fromHongKong, c) ? n : 0;
        taiwan += changes(toTaiwan, c) ? n : 0;
        hongKong += changes(toHongKong, c) ? n : 0;
    }
    // The fewest changes win: counts of 5, 5 and 7 give Traditional, 6, 4 and 4 give Taiwan.
    if (standard <= taiwan && standard <= hongKong) {
        return WrittenScript::Traditional;
    }
    return taiwan <= hongKong ? WrittenScript::Taiwan : WrittenScript::HongKong;
}

const char* ScriptConfig(Script script, WrittenScript written) {
    // Rows: the script shown; columns: the text's own, in WrittenScript's
    // order (Simplified, Traditional, Taiwan, HongKong).
    static constexpr std::array<std::array<const char*, 4>, 4> Configs{{
        {nullptr, "t2s.json", "tw2s.json", "hk2s.json"},
        {"s2t.json", nullptr, "tw2t.json", "hk2t.json"},
        {"s2tw.json", "t2tw.json", nullptr, "t2tw.json"},
        {"s2hk.json", "t2hk.json", "t2hk.json", nullptr},
    }};
    // Must come before the lookup: AsWritten is 0 and has no row, so subtracting 1 would wrap
    // around.
    if (script == Script::AsWritten) {
        return nullptr;
    }
    // Relies on the order of both enums: Taiwan (3) for a HongKong text (3) reads row 2, column 3,
    // "t2tw.json".
    return Configs[static_cast<std::size_t>(script) - 1][static_cast<std::size_t>(written)];
}

} // namespace tessavue::encoding
