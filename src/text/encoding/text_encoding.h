// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/document.h"
#include "text/encoding/encoding.h"
#include "text/encoding/to_gb2312.h"

#include <cstdint>
#include <string>

namespace tessavue::encoding {

// How the text held came to be GB2312.
struct TextEncoding {
    Encoding encoding = Encoding::GB2312; // as read, never Auto
    bool converted = false;
    std::int64_t simplified = 0;
    std::int64_t missing = 0;
    // Characters GB2312 lacks that the text keeps with pairs of their own.
    std::int64_t own = 0;
    // The conversion was larger than the most a text may hold and was cut.
    bool cut = false;
};

// How a text converted from `encoding` came to be GB2312, counted from its
// conversion so far; `cut` when it was cut to the most a text may hold.
TextEncoding ConvertedBy(Encoding encoding, const Conversion& conversion, bool cut);

// Makes the text shown from the document's bytes as read, in the chosen
// encoding (Auto: the one detect() names). GB2312 shows the bytes as read,
// byte for byte; any other shows their conversion (cut at a character's end
// if it would pass `largest`, LargestTextSize but for the tests), the bytes
// as read kept beside it. The line table must be laid out afterwards.
// With KeepCharacters::Own (the viewer's text) a character GB2312 lacks
// keeps a pair of its own, listed in doc.OwnCharacters; with Gb2312Only the
// text is pure GB2312, for other programs.
TextEncoding ConvertText(Document& doc, Encoding choice, std::int64_t largest = LargestTextSize,
                         KeepCharacters keep = KeepCharacters::Own);

// What follows the caption of a converted text, for example
// "   [UTF-8, 3 shown as 〓]"; nothing for a text held as it was read.
std::string EncodingCaption(const TextEncoding& text);

} // namespace tessavue::encoding
