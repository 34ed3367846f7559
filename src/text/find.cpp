// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/find.h"

#include "text/characters.h"

#include <algorithm>
#include <cstring>

namespace tessavue {
namespace {

constexpr std::uint8_t foldCase(std::uint8_t b) {
    return b >= 'A' && b <= 'Z' ? static_cast<std::uint8_t>(b - 'A' + 'a') : b;
}

bool hasLetters(std::string_view needle) {
    return std::any_of(needle.begin(), needle.end(), [](char c) {
        const auto b = static_cast<std::uint8_t>(c);
        return foldCase(b) >= 'a' && foldCase(b) <= 'z';
    });
}

bool sameFolded(const std::uint8_t* at, std::string_view needle) {
    for (std::size_t i = 0; i < needle.size(); ++i) {
        if (foldCase(at[i]) != foldCase(static_cast<std::uint8_t>(needle[i]))) {
            return false;
        }
    }
    return true;
}

// Whether bytes alone decide: case matters, or the needle has no letters.
bool isExact(const TextSearch& search) {
    return search.matchCase || !hasLetters(search.needle);
}

// Whether the bytes at `pos` are the needle, compared exactly or folded. The
// caller keeps pos + needle.size() within the text.
bool matchesAt(const std::uint8_t* text, std::int32_t pos, std::string_view needle, bool exact) {
    const std::uint8_t* at = text + pos;
    return exact ? std::memcmp(at, needle.data(), needle.size()) == 0 : sameFolded(at, needle);
}

// The last start in [.., to) that leaves room for the whole needle.
std::int32_t lastStart(const Document& doc, const TextSearch& search, std::int32_t to) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(
        std::int64_t{to} - 1,
        std::int64_t{doc.TextSize} - static_cast<std::int64_t>(search.needle.size())));
}

// Candidates are found by bytes alone; the start-of-character check reads
// back towards the candidate's line start, so it runs only for byte matches.
std::optional<std::int32_t> exactForward(const Document& doc, const TextSearch& search,
                                         std::int32_t from, std::int32_t last) {
    const std::uint8_t* text = doc.TextBuffer.get();
    const auto size = static_cast<std::int32_t>(search.needle.size());
    while (from <= last) {
        const void* hit = ::memmem(text + from, static_cast<std::size_t>(last - from + size),
                                   search.needle.data(), search.needle.size());
        if (hit == nullptr) {
            return std::nullopt;
        }
        const auto pos = static_cast<std::int32_t>(static_cast<const std::uint8_t*>(hit) - text);
        if (IsCharStart(doc, pos)) {
            return pos;
        }
        from = pos + 1;
    }
    return std::nullopt;
}

std::optional<std::int32_t> foldedForward(const Document& doc, const TextSearch& search,
                                          std::int32_t from, std::int32_t last) {
    const std::uint8_t* text = doc.TextBuffer.get();
    const std::uint8_t first = foldCase(static_cast<std::uint8_t>(search.needle.front()));
    for (std::int32_t pos = from; pos <= last; ++pos) {
        if (foldCase(text[pos]) == first && matchesAt(text, pos, search.needle, false) &&
            IsCharStart(doc, pos)) {
            return pos;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::int32_t> FindForward(const Document& doc, const TextSearch& search,
                                        std::int32_t from, std::int32_t to) {
    if (search.needle.empty() || doc.TextBuffer == nullptr) {
        return std::nullopt;
    }
    from = std::max(from, 0);
    const std::int32_t last = lastStart(doc, search, to);
    if (from > last) {
        return std::nullopt;
    }
    return isExact(search) ? exactForward(doc, search, from, last)
                           : foldedForward(doc, search, from, last);
}

std::optional<std::int32_t> FindBackward(const Document& doc, const TextSearch& search,
                                         std::int32_t from, std::int32_t to) {
    if (search.needle.empty() || doc.TextBuffer == nullptr) {
        return std::nullopt;
    }
    from = std::max(from, 0);
    const std::uint8_t* text = doc.TextBuffer.get();
    const std::uint8_t first = foldCase(static_cast<std::uint8_t>(search.needle.front()));
    const bool exact = isExact(search);
    for (std::int32_t pos = lastStart(doc, search, to); pos >= from; --pos) {
        if (exact) {
            // The last place the first byte stands, found by the C library.
            const void* hit = ::memrchr(text + from, search.needle.front(),
                                        static_cast<std::size_t>(pos - from + 1));
            if (hit == nullptr) {
                return std::nullopt;
            }
            pos = static_cast<std::int32_t>(static_cast<const std::uint8_t*>(hit) - text);
        }
        if (foldCase(text[pos]) == first && matchesAt(text, pos, search.needle, exact) &&
            IsCharStart(doc, pos)) {
            return pos;
        }
    }
    return std::nullopt;
}

std::optional<FoundMatch> FindNext(const Document& doc, const TextSearch& search,
                                   std::int32_t start, bool forward) {
    const auto size = static_cast<std::int32_t>(search.needle.size());
    const auto found = [size](std::int32_t pos, bool wrapped) {
        return FoundMatch{ByteRange{pos, pos + size}, wrapped};
    };
    const std::int32_t end = doc.TextSize;
    if (forward) {
        if (const auto pos = FindForward(doc, search, start, end)) {
            return found(*pos, false);
        }
        if (const auto pos = FindForward(doc, search, 0, start)) {
            return found(*pos, true);
        }
    } else {
        if (const auto pos = FindBackward(doc, search, 0, start)) {
            return found(*pos, false);
        }
        if (const auto pos = FindBackward(doc, search, start, end)) {
            return found(*pos, true);
        }
    }
    return std::nullopt;
}

} // namespace tessavue
