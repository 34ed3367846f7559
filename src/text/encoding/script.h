// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/document.h"

#include <optional>
#include <string_view>

namespace tessavue::encoding {

// The script a text is shown in: as the file writes it, or converted by
// OpenCC's phrase conversions into simplified characters or into the
// traditional ones of OpenCC's standard, of Taiwan or of Hong Kong.
enum class Script { AsWritten, Simplified, Traditional, Taiwan, HongKong };

// The profile's name of each ("AsWritten", "Simplified", "Traditional",
// "Taiwan", "HongKong"), and the script of a name, whatever its case.
std::string_view ScriptName(Script script);
std::optional<Script> ScriptNamed(std::string_view name);

// Whether `c` is a Chinese character (a CJK unified or compatibility
// ideograph): the only characters a conversion of script changes.
constexpr bool IsChineseCharacter(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// What a text is written in: simplified characters, or traditional ones in
// OpenCC's standard forms, or in Taiwan's or Hong Kong's usage.
enum class WrittenScript { Simplified, Traditional, Taiwan, HongKong };

// How a text is written, told from its first `ScriptSampleBytes`: each
// Chinese character counted by whether OpenCC's single-character
// conversions change it. A character that s2t changes (头, 发) is written
// only in simplified texts, one that t2s changes (頭, 髮) only in
// traditional ones; the text is traditional when the second kind are
// more. Its usage is then the one of OpenCC's standard forms, Taiwan's or
// Hong Kong's whose conversion into it (tw2t and hk2t for the standard
// forms, t2tw, t2hk) changes the fewest of its characters, the standard
// forms first where two are as few.
inline constexpr std::size_t ScriptSampleBytes = 256 * 1024;
WrittenScript TellWrittenScript(const Document& doc);

// The OpenCC configuration that shows a text written in `written` in
// `script` ("s2t.json", "t2s.json", "tw2s.json", …), or null where none is
// needed: the text is already in that script, or `script` is AsWritten.
const char* ScriptConfig(Script script, WrittenScript written);

} // namespace tessavue::encoding
