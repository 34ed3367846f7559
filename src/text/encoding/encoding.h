// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessavue::encoding {

// The encodings a text may come in, and Auto: let the text tell.
enum class Encoding { GB2312, Auto, GB18030, Utf8, Utf16, Big5, Utf32 };

// Everything the programs say or ask about one encoding, in one table.
struct EncodingFacts {
    Encoding encoding;
    // The name as it is written, and another name taken for it (or null).
    const char* name;
    const char* alias;
    // iconv's name for decoding it; null for the two that are never
    // decoded (GB2312 is shown as it is, Auto is only a choice). UTF-16's
    // and UTF-32's are little-endian, and swappedIconvName is the big-endian
    // one a byte order mark may ask for; unit is the bytes of a code unit.
    const char* iconvName;
    const char* swappedIconvName;
    int unit;
    // The page menu's entry for it, and the entry's object name.
    const char* menuLabel;
    const char* actionName;
    // What the detector (uchardet) calls it.
    std::array<const char*, 3> detectorNames;
};

// Every encoding and Auto, in the order of the page menu.
std::span<const EncodingFacts> Encodings();
const EncodingFacts& factsOf(Encoding encoding);

// The encoding a name or alias stands for, in any case: GB2312, Auto,
// GB18030 (also GBK), UTF-8, UTF-16, UTF-32, Big5; nothing for any other
// name.
std::optional<Encoding> parseEncoding(std::string_view name);

// The name as it is written: "GB2312", "Auto", "GB18030", "UTF-8",
// "UTF-16", "UTF-32", "Big5".
const char* encodingName(Encoding encoding);

// Every name parseEncoding takes, in the menu's order, for a refusal:
// "GB2312, Auto, GB18030, GBK, UTF-8, UTF-16, UTF-32 or Big5".
std::string acceptedNames();

} // namespace tessavue::encoding
