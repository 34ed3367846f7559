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
// The same for every pair at once, by first << 8 | second: for a pass over
// a whole text.
const std::vector<std::int16_t>& OwnPairIndices();

// The character the pair `first`, `second` stands for in `doc`: its own
// character, else GB2312's (by GB18030's mapping), or 0 for neither.
char32_t CharacterOfPair(const Document& doc, std::uint8_t first, std::uint8_t second);

// A run of the text shown as UTF-8, as the file writes it: bytes below 0x80
// as they are, each pair as the character it stands for (a converted text's
// own ones included), U+FFFD for a pair that stands for none.
std::string Utf8OfText(const Document& doc, std::string_view bytes);

// A query (UTF-8) as the text's own bytes: GB2312's pair of each character
// where it has one, else the text's own pair for it; in a text shown as
// read (which holds GB2312 alone), else the pair of its simplified form.
// Nothing when a character has none of these: the text cannot hold it.
std::optional<std::string> QueryBytes(const Document& doc, std::string_view utf8);

// What a query finds in the set the text is drawn in: in the original set
// (and for a text shown as read) the characters as written, QueryBytes; in
// the simplified set every character drawn as the same simplified form (剑
// finds 劒 and 剑): one needle for each way of writing the query, all of one
// length, at most MaxQueryNeedles of them (past that, the query as written
// alone). None when the text cannot hold the query.
inline constexpr std::size_t MaxQueryNeedles = 16;
std::vector<std::string> QueryNeedles(const Document& doc, std::string_view utf8,
                                      bool simplifiedSet);

} // namespace tessavue::encoding
