// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/document.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessavue::encoding {

// The pairs a converted text writes the characters GB2312 lacks with: both
// bytes 0x80 or above, never one of GB2312's characters, in a fixed order.
// A text's own characters (Document::OwnCharacters) take them in that
// order, as they first appear.
const std::vector<std::uint16_t>& OwnPairs();

// The place of `pair` among OwnPairs(), or -1 for any other pair.
int OwnPairIndex(std::uint8_t first, std::uint8_t second);

// The character the pair `first`, `second` stands for in `doc`: its own
// character, else GB2312's (by GB18030's mapping), or 0 for neither.
char32_t CharacterOfPair(const Document& doc, std::uint8_t first, std::uint8_t second);

// A run of the text shown as UTF-8, as the file writes it: bytes below 0x80
// as they are, each pair as the character it stands for (a converted text's
// own ones included), U+FFFD for a pair that stands for none.
std::string Utf8OfText(const Document& doc, std::string_view bytes);

// A query (UTF-8) as the text's own bytes: GB2312's pair of each character
// where it has one, else the text's own pair for it, else the pair of its
// simplified form. Nothing when a character has none of these: the text
// cannot hold it.
std::optional<std::string> QueryBytes(const Document& doc, std::string_view utf8);

} // namespace tessavue::encoding
