// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/byte_range.h"
#include "text/document.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessavue {

// The text a search reads: a document's layout, which tells where its
// characters start and which line breaks typesetting dropped, and the bytes
// matched, the document's own or those of the same text shown in another
// script (encoding/script_form.h: every character at the same offset).
struct SearchedText {
    // NOLINTNEXTLINE(google-explicit-constructor): a document is searched as it is.
    SearchedText(const Document& doc)
        : layout(doc), bytes(doc.TextBuffer.get()), TextSize(doc.TextSize) {}
    SearchedText(const Document& doc, const Document& shown)
        : layout(doc),
          bytes(shown.TextSize >= doc.TextSize ? shown.TextBuffer.get() : doc.TextBuffer.get()),
          TextSize(doc.TextSize) {}

    const Document& layout;
    const std::uint8_t* bytes;
    std::int32_t TextSize;
};

// A search of the text for a run of bytes (a query already in GB2312). A
// match starts on a character, never on the second byte of a pair; without
// matchCase the Latin letters A to Z and a to z match either case, every
// other byte only itself.
struct TextSearch {
    std::string_view needle;
    bool matchCase = true;
};

// The first match that starts in [from, to), or none.
std::optional<std::int32_t> FindForward(const SearchedText& doc, const TextSearch& search,
                                        std::int32_t from, std::int32_t to);

// The last match that starts in [from, to), or none.
std::optional<std::int32_t> FindBackward(const SearchedText& doc, const TextSearch& search,
                                         std::int32_t from, std::int32_t to);

struct FoundMatch {
    ByteRange range;
    // The search went past the end of the text (or its start, going back)
    // and went on from the other end.
    bool wrapped = false;
};

// The find window's search: forward from `start` to the end and then from
// the top, or back from just before `start` to the top and then from the
// end. None when the text holds no match at all, or the needle is empty.
std::optional<FoundMatch> FindNext(const SearchedText& doc, const TextSearch& search,
                                   std::int32_t start, bool forward);

// FindNext for several needles of one length (the ways of writing one
// query): the match nearest to `start` in the search's direction.
std::optional<FoundMatch> FindNextOfAny(const SearchedText& doc,
                                        std::span<const std::string> needles, bool matchCase,
                                        std::int32_t start, bool forward);

} // namespace tessavue
