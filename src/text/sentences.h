// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/byte_range.h"
#include "text/document.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tessavue {

// The longest sentence read aloud at once, in characters: a longer one is
// cut after its last pausing mark (，、；：) within it, or here when it has
// none.
inline constexpr std::int32_t LongestSentence = 200;

// The sentence read aloud from `from`: the blanks and line ends before it
// skipped, it ends after 。！？… (and ! or ?, or a . before a blank; the
// closing quotes and brackets after them with it), at a line end that ends
// a paragraph (every one, but those the text's typesetting joins), or
// where a long sentence is cut. Empty (at the text's end) when no
// character but blanks is left.
ByteRange NextSentence(const Document& doc, std::int32_t from);

// A sentence's characters (UTF-8) as they are spoken: the line breaks and
// tabs inside it dropped, the blanks around it (full-width ones too)
// trimmed.
std::string SpokenForm(std::string_view utf8);

} // namespace tessavue
