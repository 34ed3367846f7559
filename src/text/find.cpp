// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/find.h"

#include "text/characters.h"
#include "text/typeset.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>
#include <vector>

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

// Whether bytes alone decide: case matters, or the needle has no letters.
bool isExact(const TextSearch& search) {
    return search.matchCase || !hasLetters(search.needle);
}

// The last start in [.., to) that leaves room for the whole needle.
std::int32_t lastStart(const SearchedText& doc, const TextSearch& search, std::int32_t to) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(
        std::int64_t{to} - 1,
        std::int64_t{doc.TextSize} - static_cast<std::int64_t>(search.needle.size())));
}

// Candidates are found by bytes alone; the start-of-character check reads
// back towards the candidate's line start, so it runs only for byte matches.
std::optional<std::int32_t> exactForward(const SearchedText& doc, const TextSearch& search,
                                         std::int32_t from, std::int32_t last) {
    const std::uint8_t* text = doc.bytes;
    const auto size = static_cast<std::int32_t>(search.needle.size());
    while (from <= last) {
        const void* hit = ::memmem(text + from, static_cast<std::size_t>(last - from + size),
                                   search.needle.data(), search.needle.size());
        if (hit == nullptr) {
            return std::nullopt;
        }
        const auto pos = static_cast<std::int32_t>(static_cast<const std::uint8_t*>(hit) - text);
        if (IsCharStart(doc.layout, pos)) {
            return pos;
        }
        from = pos + 1;
    }
    return std::nullopt;
}

// The text is searched a block at a time, its bytes folded to small letters
// (and reversed, going back) into a buffer of the search's own, so that
// every search is one run of the C library's memmem over that buffer:
// linear in the text for any needle, as the exact search is. A block holds
// the starts of BlockStarts candidates and the needle's length beyond.
constexpr std::int64_t BlockStarts = 256 * 1024;

class BlockSearch {
public:
    BlockSearch(const SearchedText& doc, const TextSearch& search, bool fold)
        : doc_(doc), fold_(fold), key_(search.needle) {
        if (fold_) {
            std::transform(key_.begin(), key_.end(), key_.begin(), [](char c) {
                return static_cast<char>(foldCase(static_cast<std::uint8_t>(c)));
            });
        }
        starts_ = std::max<std::int64_t>(BlockStarts, 4 * static_cast<std::int64_t>(key_.size()));
        buffer_.resize(static_cast<std::size_t>(starts_) + key_.size());
    }

    // The first match starting in [from, last] on a character's start.
    std::optional<std::int32_t> forward(std::int32_t from, std::int32_t last) {
        for (std::int64_t start = from; start <= last; start += starts_) {
            const std::int64_t count = std::min<std::int64_t>(starts_, last - start + 1);
            const std::size_t length = load(start, count, false);
            for (std::size_t at = 0; at + key_.size() <= length;) {
                const auto* hit = find(at, length);
                if (hit == nullptr) {
                    break;
                }
                const auto pos = static_cast<std::int32_t>(start + (hit - buffer_.data()));
                if (IsCharStart(doc_.layout, pos)) {
                    return pos;
                }
                at = static_cast<std::size_t>(hit - buffer_.data()) + 1;
            }
        }
        return std::nullopt;
    }

    // The last match starting in [from, last] on a character's start: the
    // first in the reversed block is the last in the text.
    std::optional<std::int32_t> backward(std::int32_t from, std::int32_t last) {
        std::reverse(key_.begin(), key_.end());
        for (std::int64_t end = last; end >= from; end -= starts_) {
            const std::int64_t count = std::min<std::int64_t>(starts_, end - from + 1);
            const std::int64_t start = end - count + 1;
            const std::size_t length = load(start, count, true);
            for (std::size_t at = 0; at + key_.size() <= length;) {
                const auto* hit = find(at, length);
                if (hit == nullptr) {
                    break;
                }
                // A hit ending at reversed offset r starts at start + length - 1 - r.
                const auto reversedEnd = static_cast<std::int64_t>(hit - buffer_.data()) +
                                         static_cast<std::int64_t>(key_.size()) - 1;
                const auto pos = static_cast<std::int32_t>(
                    start + static_cast<std::int64_t>(length) - 1 - reversedEnd);
                if (IsCharStart(doc_.layout, pos)) {
                    return pos;
                }
                at = static_cast<std::size_t>(hit - buffer_.data()) + 1;
            }
        }
        return std::nullopt;
    }

private:
    // Bytes [start, start + count + needle - 1) into the buffer, folded and
    // reversed as asked; the caller keeps them within the text.
    std::size_t load(std::int64_t start, std::int64_t count, bool reversed) {
        const std::size_t length = static_cast<std::size_t>(count) + key_.size() - 1;
        const std::uint8_t* text = doc_.bytes + start;
        std::uint8_t* out = buffer_.data();
        if (fold_) {
            foldInto(out, text, length);
        } else {
            std::memcpy(out, text, length);
        }
        if (reversed) {
            std::reverse(out, out + length);
        }
        return length;
    }

    // Sixteen bytes at a time where the processor has SSE2: the capitals'
    // bytes, A to Z, get the bit that makes them small.
    static void foldInto(std::uint8_t* out, const std::uint8_t* in, std::size_t length) {
        std::size_t i = 0;
#if defined(__SSE2__)
        const __m128i shift = _mm_set1_epi8(static_cast<char>('A' + 128));
        const __m128i below = _mm_set1_epi8(static_cast<char>(-128 + 26));
        const __m128i small = _mm_set1_epi8(0x20);
        for (; i + 16 <= length; i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i capitals = _mm_cmplt_epi8(_mm_sub_epi8(bytes, shift), below);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             _mm_or_si128(bytes, _mm_and_si128(capitals, small)));
        }
#endif
        for (; i < length; ++i) {
            out[i] = foldedByte(in[i]);
        }
    }

    static std::uint8_t foldedByte(std::uint8_t b) {
        const unsigned capital = static_cast<unsigned>(b - 'A') < 26U ? 1U : 0U;
        return static_cast<std::uint8_t>(b | (capital << 5));
    }

    const std::uint8_t* find(std::size_t at, std::size_t length) const {
        return static_cast<const std::uint8_t*>(
            ::memmem(buffer_.data() + at, length - at, key_.data(), key_.size()));
    }

    SearchedText doc_;
    bool fold_;
    std::string key_;
    std::int64_t starts_ = BlockStarts;
    std::vector<std::uint8_t> buffer_;
};

} // namespace

std::optional<std::int32_t> FindForward(const SearchedText& doc, const TextSearch& search,
                                        std::int32_t from, std::int32_t to) {
    if (search.needle.empty() || doc.bytes == nullptr) {
        return std::nullopt;
    }
    from = std::max(from, 0);
    const std::int32_t last = lastStart(doc, search, to);
    if (from > last) {
        return std::nullopt;
    }
    return isExact(search) ? exactForward(doc, search, from, last)
                           : BlockSearch(doc, search, true).forward(from, last);
}

std::optional<std::int32_t> FindBackward(const SearchedText& doc, const TextSearch& search,
                                         std::int32_t from, std::int32_t to) {
    if (search.needle.empty() || doc.bytes == nullptr) {
        return std::nullopt;
    }
    from = std::max(from, 0);
    const std::int32_t last = lastStart(doc, search, to);
    if (from > last) {
        return std::nullopt;
    }
    return BlockSearch(doc, search, !isExact(search)).backward(from, last);
}

namespace {

// The ways of writing one query, all of one length, searched for at once:
// the text is read once, sixteen bytes at a time, for the first two bytes
// of any of them (the distinct ones are few: the ways of writing the
// query's first character), and only where those stand are the needles
// compared. A multi-pattern search of our own: the needles are few, short
// and of one length, where a library's automaton would cost more to build
// than the scan; the case-blind search and a text whose lines are joined
// keep their own paths.
class AnyNeedle {
public:
    AnyNeedle(const SearchedText& doc, std::span<const std::string> needles)
        : doc_(doc), needles_(needles), length_(needles.front().size()) {
        for (const std::string& needle : needles) {
            addPair(firsts_, needle, 0);
            if (length_ >= 4) {
                addPair(seconds_, needle, 2);
            }
        }
    }

    // The first match starting in [from, last], or the last one going back.
    std::optional<std::int32_t> forward(std::int32_t from, std::int32_t last) const {
        if (last < from) {
            return std::nullopt;
        }
        for (std::int64_t block = from; block <= last; block += 16) {
            for (unsigned marks = candidates(block, last); marks != 0; marks &= marks - 1) {
                const auto pos = static_cast<std::int32_t>(block + __builtin_ctz(marks));
                if (matchesAt(pos)) {
                    return pos;
                }
            }
        }
        return std::nullopt;
    }
    std::optional<std::int32_t> backward(std::int32_t from, std::int32_t last) const {
        if (last < from) {
            return std::nullopt;
        }
        for (std::int64_t block = last - (last - from) % 16; block >= from; block -= 16) {
            for (unsigned marks = candidates(block, last); marks != 0;) {
                const int bit = 31 - __builtin_clz(marks);
                const auto pos = static_cast<std::int32_t>(block + bit);
                if (matchesAt(pos)) {
                    return pos;
                }
                marks &= ~(1U << bit);
            }
        }
        return std::nullopt;
    }

private:
    struct Pair {
        std::uint8_t first;
        std::uint8_t second;
        bool operator==(const Pair&) const = default;
    };

    // The pair of bytes at `at` of `needle` (its last byte alone, with no
    // second) among `pairs`, once.
    void addPair(std::vector<Pair>& pairs, const std::string& needle, std::size_t at) const {
        const Pair pair{static_cast<std::uint8_t>(needle[at]),
                        static_cast<std::uint8_t>(at + 1 < length_ ? needle[at + 1] : 0)};
        if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) {
            pairs.push_back(pair);
        }
    }

    bool pairAt(const std::uint8_t* text, const Pair& pair, std::size_t at) const {
        return text[at] == pair.first && (at + 1 >= length_ || text[at + 1] == pair.second);
    }

#if defined(__SSE2__)
    // The bytes of `text` and the one after each that hold one of `pairs`.
    static __m128i pairsIn(const __m128i& here, const __m128i& next,
                           const std::vector<Pair>& pairs) {
        __m128i hit = _mm_setzero_si128();
        for (const Pair& pair : pairs) {
            hit = _mm_or_si128(
                hit,
                _mm_and_si128(_mm_cmpeq_epi8(here, _mm_set1_epi8(static_cast<char>(pair.first))),
                              _mm_cmpeq_epi8(next, _mm_set1_epi8(static_cast<char>(pair.second)))));
        }
        return hit;
    }
#endif

    // Bit i set where a needle's first two bytes (and, for a needle of four
    // or more, the next two of a needle) stand at block + i, for the starts
    // up to `last`: a query's first two characters rarely stand together
    // where it is absent.
    unsigned candidates(std::int64_t block, std::int32_t last) const {
        const std::uint8_t* text = doc_.bytes + block;
        const auto count = static_cast<int>(std::min<std::int64_t>(16, last - block + 1));
#if defined(__SSE2__)
        // A full block reads past its sixteen starts no further than a
        // needle reaches from the last of them.
        if (count == 16 && length_ > 1) {
            const auto load = [text](int at) {
                return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
            };
            __m128i hit = pairsIn(load(0), load(1), firsts_);
            if (length_ >= 4) {
                hit = _mm_and_si128(hit, pairsIn(load(2), load(3), seconds_));
            }
            return static_cast<unsigned>(_mm_movemask_epi8(hit));
        }
#endif
        unsigned marks = 0;
        for (int i = 0; i < count; ++i) {
            const auto any = [&](const std::vector<Pair>& pairs, std::size_t at) {
                return std::any_of(pairs.begin(), pairs.end(),
                                   [&](const Pair& pair) { return pairAt(text + i, pair, at); });
            };
            if (any(firsts_, 0) && (length_ < 4 || any(seconds_, 2))) {
                marks |= 1U << i;
            }
        }
        return marks;
    }

    bool matchesAt(std::int32_t pos) const {
        const std::uint8_t* at = doc_.bytes + pos;
        for (const std::string& needle : needles_) {
            if (std::memcmp(at, needle.data(), length_) == 0) {
                return IsCharStart(doc_.layout, pos);
            }
        }
        return false;
    }

    SearchedText doc_;
    std::span<const std::string> needles_;
    std::size_t length_;
    std::vector<Pair> firsts_;
    std::vector<Pair> seconds_;
};

bool oneLength(std::span<const std::string> needles) {
    return std::all_of(needles.begin(), needles.end(), [&](const std::string& needle) {
        return !needle.empty() && needle.size() == needles.front().size();
    });
}

bool joinsLines(const SearchedText& doc);

} // namespace

std::optional<FoundMatch> FindNextOfAny(const SearchedText& doc,
                                        std::span<const std::string> needles, bool matchCase,
                                        std::int32_t start, bool forward) {
    if (needles.empty() || doc.bytes == nullptr) {
        return std::nullopt;
    }
    const bool exact = std::all_of(needles.begin(), needles.end(), [&](const std::string& needle) {
        return isExact(TextSearch{needle, matchCase});
    });
    if (needles.size() > 1 && exact && oneLength(needles) && !joinsLines(doc)) {
        const AnyNeedle any(doc, needles);
        const auto size = static_cast<std::int32_t>(needles.front().size());
        const std::int32_t last = doc.TextSize - size;
        const auto found = [size](std::int32_t pos, bool wrapped) {
            return FoundMatch{ByteRange{pos, pos + size}, wrapped};
        };
        start = std::clamp(start, 0, doc.TextSize);
        if (forward) {
            if (const auto pos = any.forward(start, last)) {
                return found(*pos, false);
            }
            if (const auto pos = any.forward(0, std::min(start - 1, last))) {
                return found(*pos, true);
            }
        } else {
            if (const auto pos = any.backward(0, std::min(start - 1, last))) {
                return found(*pos, false);
            }
            if (const auto pos = any.backward(start, last)) {
                return found(*pos, true);
            }
        }
        return std::nullopt;
    }
    // How far the search went to reach a match, wrapping past the end.
    const auto distance = [&](const FoundMatch& found) {
        const std::int64_t size = doc.TextSize;
        const std::int64_t pos = found.range.begin;
        if (forward) {
            return pos >= start ? pos - start : size - start + pos;
        }
        return pos < start ? start - pos : start + size - pos;
    };
    std::optional<FoundMatch> nearest;
    for (const std::string& needle : needles) {
        const auto found = FindNext(doc, TextSearch{needle, matchCase}, start, forward);
        if (found && (!nearest || distance(*found) < distance(*nearest))) {
            nearest = found;
        }
    }
    return nearest;
}

namespace {

bool sameBytes(const std::uint8_t* text, std::string_view needle, bool matchCase) {
    for (std::size_t i = 0; i < needle.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(needle[i]);
        if (matchCase ? text[i] != b : foldCase(text[i]) != foldCase(b)) {
            return false;
        }
    }
    return true;
}

// A match that the line break at `lf` splits, when typesetting dropped
// that break: the needle's first bytes end the line (before its trailing
// blanks) and the rest start the next.
std::optional<ByteRange> matchAcross(const SearchedText& doc, const TextSearch& search,
                                     std::int32_t lf, bool earliest) {
    const std::uint8_t* text = doc.bytes;
    const std::string_view needle = search.needle;
    std::int32_t end = lf;
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r')) {
        --end;
    }
    // Each cut between the needle's characters; the longest head starts
    // the earliest match.
    std::vector<std::size_t> cuts;
    for (std::size_t cut = 0; cut < needle.size();) {
        cut += static_cast<std::uint8_t>(needle[cut]) >= 0x80 ? 2 : 1;
        if (cut < needle.size()) {
            cuts.push_back(cut);
        }
    }
    if (earliest) {
        std::reverse(cuts.begin(), cuts.end());
    }
    for (const std::size_t cut : cuts) {
        const std::string_view head = needle.substr(0, cut);
        const std::string_view tail = needle.substr(cut);
        const std::int64_t begin = std::int64_t{end} - static_cast<std::int64_t>(head.size());
        const std::int64_t after = std::int64_t{lf} + 1 + static_cast<std::int64_t>(tail.size());
        if (begin < 0 || after > doc.TextSize ||
            !sameBytes(text + lf + 1, tail, search.matchCase) ||
            !sameBytes(text + begin, head, search.matchCase)) {
            continue;
        }
        const auto from = static_cast<std::int32_t>(begin);
        if (IsCharStart(doc.layout, from) && JoinedBreak(doc.layout.TextBuffer.get(), doc.TextSize,
                                                         lf, doc.layout.Typeset.wrapWidth)) {
            return ByteRange{from, static_cast<std::int32_t>(after)};
        }
    }
    return std::nullopt;
}

bool joinsLines(const SearchedText& doc) {
    return doc.layout.Typeset.options.joinLines && doc.layout.Typeset.wrapWidth > 0 &&
           doc.bytes != nullptr;
}

// The first match starting in [from, to), a split one too.
std::optional<ByteRange> nearestForward(const SearchedText& doc, const TextSearch& search,
                                        std::int32_t from, std::int32_t to) {
    const auto size = static_cast<std::int32_t>(search.needle.size());
    std::optional<ByteRange> nearest;
    if (const auto pos = FindForward(doc, search, from, to)) {
        nearest = ByteRange{*pos, *pos + size};
        to = *pos;
    }
    if (!joinsLines(doc) || size < 2) {
        return nearest;
    }
    const std::uint8_t* text = doc.bytes;
    // An LF a match starting before `to` may reach.
    const std::int64_t reach = std::min<std::int64_t>(doc.TextSize, std::int64_t{to} + 2 * size);
    for (std::int64_t p = std::max(from, 0); p < reach;) {
        const void* lf = std::memchr(text + p, '\n', static_cast<std::size_t>(reach - p));
        if (lf == nullptr) {
            break;
        }
        const auto at = static_cast<std::int32_t>(static_cast<const std::uint8_t*>(lf) - text);
        if (const auto split = matchAcross(doc, search, at, true);
            split && split->begin >= from && split->begin < to) {
            return split;
        }
        p = at + 1;
    }
    return nearest;
}

// The last match starting in [from, to), a split one too.
std::optional<ByteRange> nearestBackward(const SearchedText& doc, const TextSearch& search,
                                         std::int32_t from, std::int32_t to) {
    const auto size = static_cast<std::int32_t>(search.needle.size());
    std::optional<ByteRange> nearest;
    if (const auto pos = FindBackward(doc, search, from, to)) {
        nearest = ByteRange{*pos, *pos + size};
        from = *pos + 1;
    }
    if (!joinsLines(doc) || size < 2) {
        return nearest;
    }
    const std::uint8_t* text = doc.bytes;
    const std::int64_t reach = std::min<std::int64_t>(doc.TextSize, std::int64_t{to} + 2 * size);
    for (std::int64_t end = reach; end > std::max(from, 0);) {
        const void* lf = memrchr(text + from, '\n', static_cast<std::size_t>(end - from));
        if (lf == nullptr) {
            break;
        }
        const auto at = static_cast<std::int32_t>(static_cast<const std::uint8_t*>(lf) - text);
        if (const auto split = matchAcross(doc, search, at, false);
            split && split->begin >= from && split->begin < to) {
            return split;
        }
        end = at;
    }
    return nearest;
}

} // namespace

std::optional<FoundMatch> FindNext(const SearchedText& doc, const TextSearch& search,
                                   std::int32_t start, bool forward) {
    const std::int32_t end = doc.TextSize;
    if (search.needle.empty()) {
        return std::nullopt;
    }
    if (forward) {
        if (const auto range = nearestForward(doc, search, start, end)) {
            return FoundMatch{*range, false};
        }
        if (const auto range = nearestForward(doc, search, 0, start)) {
            return FoundMatch{*range, true};
        }
    } else {
        if (const auto range = nearestBackward(doc, search, 0, start)) {
            return FoundMatch{*range, false};
        }
        if (const auto range = nearestBackward(doc, search, start, end)) {
            return FoundMatch{*range, true};
        }
    }
    return std::nullopt;
}

} // namespace tessavue
