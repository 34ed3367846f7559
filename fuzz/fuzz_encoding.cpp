// SPDX-License-Identifier: GPL-3.0-or-later
// Converts arbitrary bytes from every encoding: whatever they hold, the
// result is pure GB2312 (single bytes below 0x80 and pairs of GB2312's
// characters), and GB2312 itself comes back unchanged. The text the viewer
// holds differs from it only where GB2312 lacks a character: there it holds
// the character's own pair, each character of its table once, and its UTF-8
// copy holds every character as decoded. Made a block at a time, cut
// anywhere (at every byte of a short text), or in pieces on several threads,
// the conversion is the same.
#include "text/encoding/detect.h"
#include "text/encoding/gb2312_table.h"
#include "text/encoding/own_pairs.h"
#include "text/encoding/to_gb2312.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <set>
#include <vector>

namespace {

using namespace tessavue;
using encoding::Encoding;

void checkPure(const std::string& text) {
    if (!encoding::Gb2312Table::instance().isPure(text)) {
        std::abort();
    }
}

// The viewer's text of `text`: each pair either GB2312's, where the pure
// text has the same bytes, or one of its own that stands for a character of
// its table, which lists each character once.
void checkKept(std::span<const std::uint8_t> text, Encoding chosen, const std::string& pure) {
    const encoding::Conversion kept =
        encoding::to_gb2312(text, chosen, encoding::KeepCharacters::Own);
    // The same on several threads at once.
    encoding::ConversionInBlocks pieces(chosen, encoding::KeepCharacters::Own);
    pieces.advance(text.first(std::min<std::size_t>(text.size(), 4)), false);
    pieces.advanceInPieces(text, true, 2 + static_cast<int>(text.size() % 6));
    if (pieces.conversion().bytes != kept.bytes || pieces.conversion().own != kept.own ||
        pieces.conversion().missing != kept.missing) {
        std::abort();
    }
    // And the pieces copied on their threads into a room of the caller's.
    encoding::ConversionInBlocks placed(chosen, encoding::KeepCharacters::Own);
    placed.advance(text.first(std::min<std::size_t>(text.size(), 4)), false);
    std::string room = placed.conversion().bytes;
    placed.conversion().bytes.clear();
    std::vector<std::uint8_t> given;
    placed.advanceInPieces(text, true, 2 + static_cast<int>(text.size() % 7),
                           [&given](std::size_t total) {
                               given.resize(total);
                               return given.data();
                           });
    room.append(given.begin(), given.end());
    room += placed.conversion().bytes;
    if (room != kept.bytes || placed.conversion().own != kept.own ||
        placed.conversion().missing != kept.missing) {
        std::abort();
    }
    const std::set<char32_t> distinct(kept.own.begin(), kept.own.end());
    if (distinct.size() != kept.own.size() || kept.bytes.size() != pure.size()) {
        std::abort();
    }
    for (std::size_t at = 0; at < kept.bytes.size();) {
        const auto first = static_cast<std::uint8_t>(kept.bytes[at]);
        if (first < 0x80) {
            if (kept.bytes[at] != pure[at]) {
                std::abort();
            }
            ++at;
            continue;
        }
        const int own =
            encoding::OwnPairIndex(first, static_cast<std::uint8_t>(kept.bytes[at + 1]));
        // 〓 where every own pair is taken.
        const bool full = kept.own.size() == encoding::OwnPairs().size() &&
                          kept.bytes.compare(at, 2, "\xA1\xFE") == 0;
        if (own < 0 ? kept.bytes.compare(at, 2, pure, at, 2) != 0 && !full
                    : static_cast<std::size_t>(own) >= kept.own.size()) {
            std::abort();
        }
        at += 2;
    }
}

// The conversion made as the bytes arrive, cut at `cuts`, against the whole.
void checkInBlocks(std::span<const std::uint8_t> text, Encoding chosen,
                   const encoding::Conversion& whole, std::initializer_list<std::size_t> cuts) {
    encoding::ConversionInBlocks blocks(chosen, encoding::KeepCharacters::Gb2312Only);
    for (const std::size_t cut : cuts) {
        blocks.advance(text.first(std::min(cut, text.size())), false);
    }
    blocks.advance(text, true);
    // And the rest on several threads at once.
    encoding::ConversionInBlocks pieces(chosen, encoding::KeepCharacters::Gb2312Only);
    pieces.advance(text.first(std::min<std::size_t>(text.size(), *cuts.begin())), false);
    pieces.advanceInPieces(text, true, 2 + static_cast<int>(text.size() % 5));
    for (const encoding::Conversion* got : {&blocks.conversion(), &pieces.conversion()}) {
        if (got->bytes != whole.bytes || got->missing != whole.missing ||
            got->simplified != whole.simplified) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    constexpr Encoding Encodings[] = {Encoding::GB2312, Encoding::Auto,  Encoding::GB18030,
                                      Encoding::Utf8,   Encoding::Utf16, Encoding::Big5};
    const Encoding chosen = Encodings[data[0] % 6];
    const std::span<const std::uint8_t> text(data + 1, size - 1);
    const encoding::Conversion result = encoding::to_gb2312(text, chosen);
    if (chosen == Encoding::GB2312 || chosen == Encoding::Auto) {
        if (result.bytes.size() != text.size() ||
            (!text.empty() && std::memcmp(result.bytes.data(), text.data(), text.size()) != 0)) {
            std::abort();
        }
        return 0;
    }
    if (text.size() <= 64) {
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            checkInBlocks(text, chosen, result, {cut});
        }
    } else {
        checkInBlocks(text, chosen, result, {data[0], text.size() / 3, text.size() / 2 + data[0]});
    }
    checkPure(result.bytes);
    checkKept(text, chosen, result.bytes);
    if (encoding::detect(text) == Encoding::Auto) {
        std::abort();
    }
    return 0;
}
