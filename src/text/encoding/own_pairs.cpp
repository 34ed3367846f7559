// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/own_pairs.h"

#include "base/gb2312_bytes.h"
#include "text/encoding/gb2312_table.h"
#include "text/encoding/simplified_form.h"
#include "text/encoding/utf8.h"

#include <algorithm>
#include <unordered_map>

namespace tessavue::encoding {
namespace {

// Gives a text's characters that GB2312 lacks the byte pairs GB2312 leaves empty, and translates
// between such bytes, UTF-8 and search queries. The nth empty pair stands for the nth entry of the
// document's OwnCharacters, so both follow one numbering, built once and shared by every document.
// Reading goes from pair to position to character; QueryBytes() goes back from character to pair.
// QueryNeedles() builds on both, for a view in which different pairs can be drawn alike.
struct PairTables {
    std::vector<std::uint16_t> pairs;
    std::vector<std::int16_t> index = std::vector<std::int16_t>(0x10000, -1);
};

// Built on the first call and constant afterwards. The loops run by first byte, then second, which
// fixes the position of each pair; another order would make stored positions mean other
// characters. At most 128 * 128 = 16384 pairs can be listed, so a position fits in int16_t and -1
// is left to mean that a pair is not an own one.
const PairTables& tables() {
    static const PairTables made = [] {
        PairTables t;
        const Gb2312Table& gb = Gb2312Table::instance();
        for (int first = 0x80; first <= 0xFF; ++first) {
            for (int second = 0x80; second <= 0xFF; ++second) {
                if (gb.codePointOf(static_cast<std::uint8_t>(first),
                                   static_cast<std::uint8_t>(second)) != 0) {
                    continue;
                }
                const auto pair = static_cast<std::uint16_t>(first << 8 | second);
                t.index[pair] = static_cast<std::int16_t>(t.pairs.size());
                t.pairs.push_back(pair);
            }
        }
        return t;
    }();
    return made;
}

} // namespace

const std::vector<std::uint16_t>& OwnPairs() {
    return tables().pairs;
}

const std::vector<std::int16_t>& OwnPairIndices() {
    return tables().index;
}

int OwnPairIndex(std::uint8_t first, std::uint8_t second) {
    return tables().index[static_cast<std::size_t>(first << 8 | second)];
}

char32_t CharacterOfPair(const Document& doc, std::uint8_t first, std::uint8_t second) {
    if (doc.OwnCharacters) {
        const int own = OwnPairIndex(first, second);
        // The text may use fewer own characters than there are empty pairs. A pair past the end of
        // its list falls through to the GB2312 table, which gives 0 for it.
        if (own >= 0 && static_cast<std::size_t>(own) < doc.OwnCharacters->size()) {
            return (*doc.OwnCharacters)[static_cast<std::size_t>(own)];
        }
    }
    return Gb2312Table::instance().codePointOf(first, second);
}

std::string Utf8OfText(const Document& doc, std::string_view bytes) {
    if (!doc.OwnCharacters) {
        return utf8OfGb2312(bytes);
    }
    std::string out;
    // A pair of two bytes mostly becomes three bytes of UTF-8, hence half as much again; it is
    // only a first estimate, and the string still grows if needed.
    out.reserve(bytes.size() * 3 / 2);
    for (std::size_t at = 0; at < bytes.size();) {
        const auto b = static_cast<std::uint8_t>(bytes[at]);
        if (!gb2312::leadsPair(b)) {
            out += static_cast<char>(b);
            ++at;
            continue;
        }
        // A lead byte at the very end has no second byte to read, so it becomes one replacement
        // character and the loop ends.
        if (at + 1 == bytes.size()) {
            out += utf8Of(0xFFFD);
            break;
        }
        const char32_t c = CharacterOfPair(doc, b, static_cast<std::uint8_t>(bytes[at + 1]));
        out += utf8Of(c == 0 ? 0xFFFD : c);
        at += 2;
    }
    return out;
}

// Tries GB2312's pair first, then the text's own, then the simplified form's. One character
// without a pair fails the whole query, while an empty query succeeds with empty bytes.
std::optional<std::string> QueryBytes(const Document& doc, std::string_view utf8) {
    const Gb2312Table& gb = Gb2312Table::instance();
    std::string bytes;
    for (const char32_t c : codePointsOfUtf8(utf8)) {
        if (c < 0x80) {
            bytes += static_cast<char>(c);
            continue;
        }
        std::uint16_t pair = gb.pairOf(c);
        if (pair == 0 && doc.OwnCharacters) {
            const auto& own = *doc.OwnCharacters;
            const auto found = std::find(own.begin(), own.end(), c);
            if (found != own.end()) {
                // The position in OwnCharacters is also the position in OwnPairs(), which turns
                // the character found back into its bytes.
                pair = OwnPairs()[static_cast<std::size_t>(found - own.begin())];
            }
        }
        // A converted document is not searched for the simplified form instead: a character it has
        // no pair for is simply not in it.
        if (pair == 0 && !doc.converted()) {
            pair = simplifiedPairOf(c);
        }
        if (pair == 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(pair >> 8);
        bytes += static_cast<char>(pair & 0xFF);
    }
    return bytes;
}

namespace {

std::string bytesOfPair(std::uint16_t pair) {
    return {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
}

// The pair a character of the text is drawn as in the simplified set: a
// GB2312 pair itself, an own character as its simplified form's pair where
// GB2312 has one, else its own pair.
std::uint16_t shownAs(const Document& doc, std::uint16_t pair) {
    const int own =
        OwnPairIndex(static_cast<std::uint8_t>(pair >> 8), static_cast<std::uint8_t>(pair & 0xFF));
    if (own < 0 || !doc.OwnCharacters ||
        static_cast<std::size_t>(own) >= doc.OwnCharacters->size()) {
        return pair;
    }
    const std::uint16_t simplified =
        simplifiedPairOf((*doc.OwnCharacters)[static_cast<std::size_t>(own)]);
    return simplified != 0 ? simplified : pair;
}

} // namespace

// Builds every byte string that would be drawn like the query, as the product of the ways to write
// each character. Two characters that can each be a GB2312 pair or one own pair give 2 * 2 = 4
// needles. Without own characters, or outside the simplified set, the bytes from QueryBytes() are
// the only needle.
std::vector<std::string> QueryNeedles(const Document& doc, std::string_view utf8,
                                      bool simplifiedSet) {
    const std::optional<std::string> written = QueryBytes(doc, utf8);
    if (!doc.OwnCharacters || !simplifiedSet) {
        return written ? std::vector<std::string>{*written} : std::vector<std::string>{};
    }
    // Each shown pair and the text's own pairs drawn as it.
    std::unordered_map<std::uint16_t, std::vector<std::uint16_t>> drawnAs;
    for (std::size_t i = 0; i < doc.OwnCharacters->size() && i < OwnPairs().size(); ++i) {
        const std::uint16_t shown = shownAs(doc, OwnPairs()[i]);
        // Own pairs drawn as themselves are left out; the query reaches them through QueryBytes()
        // below.
        if (shown != OwnPairs()[i]) {
            drawnAs[shown].push_back(OwnPairs()[i]);
        }
    }
    const Gb2312Table& gb = Gb2312Table::instance();
    // Starts from one empty needle, since an empty list would stay empty however many ways are
    // multiplied in.
    std::vector<std::string> needles{std::string()};
    for (const char32_t c : codePointsOfUtf8(utf8)) {
        std::vector<std::string> ways;
        if (c < 0x80) {
            ways.push_back(std::string(1, static_cast<char>(c)));
        } else {
            // What the character is drawn as: its GB2312 pair, its simplified
            // form's, or the text's own pair for it.
            std::uint16_t shown = gb.pairOf(c);
            if (shown == 0) {
                shown = simplifiedPairOf(c);
            }
            if (shown == 0) {
                // Both GB2312 and the simplified form have failed by now, so only an own pair can
                // still answer; without one, no text can match and there are no needles.
                const std::optional<std::string> own = QueryBytes(doc, utf8Of(c));
                if (!own) {
                    return {};
                }
                ways.push_back(*own);
            } else {
                ways.push_back(bytesOfPair(shown));
                if (const auto found = drawnAs.find(shown); found != drawnAs.end()) {
                    for (const std::uint16_t pair : found->second) {
                        ways.push_back(bytesOfPair(pair));
                    }
                }
            }
        }
        // Checked before the product is built, so the list never exceeds the limit. Past it the
        // search falls back to the query as written, giving up the pairs that are merely drawn
        // alike.
        if (needles.size() * ways.size() > MaxQueryNeedles) {
            return written ? std::vector<std::string>{*written} : std::vector<std::string>{};
        }
        std::vector<std::string> longer;
        for (const std::string& start : needles) {
            for (const std::string& way : ways) {
                longer.push_back(start + way);
            }
        }
        needles = std::move(longer);
    }
    return needles;
}

} // namespace tessavue::encoding
