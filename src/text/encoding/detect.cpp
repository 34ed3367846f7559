// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/detect.h"

#include "base/gb2312_bytes.h"
#include "text/encoding/pair_blocks.h"
#include "text/encoding/to_gb2312.h"
#include "text/run_in_pieces.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <uchardet.h>
#include <utility>
#include <vector>

namespace tessavue::encoding {
namespace {

// Tells a text's encoding in steps, the surest first: a byte order mark, then a scan for bytes
// outside GB2312's pair range, then uchardet's answer. detect does this on a whole text.
// detectFromBeginning does it on the first part and leaves a pure beginning undecided, so that the
// scan can go on with PureUntil as more bytes come.
bool startsWith(std::span<const std::uint8_t> text, std::initializer_list<std::uint8_t> mark) {
    return text.size() >= mark.size() && std::equal(mark.begin(), mark.end(), text.begin());
}

bool pureGb2312(std::span<const std::uint8_t> text) {
    return !PureUntil(text, 0, true).impure;
}

// Eight bytes, a bit a byte (bit k for byte k) for those of 0x80 or above,
// with `carried` set when the first of them is the second byte of a pair
// begun before: which of them lead pairs, whether a pair's first byte is
// followed by one below 0x80 (`broken`, no pair of GB2312), and whether the
// eighth leads a pair that the next eight end (`carries`).
struct EightBytes {
    std::uint8_t leads = 0;
    bool broken = false;
    bool carries = false;
};

constexpr std::array<EightBytes, 512> eightBytesTable() {
    std::array<EightBytes, 512> table{};
    for (unsigned entry = 0; entry < 512; ++entry) {
        const unsigned high = entry & 0xFFU;
        EightBytes& e = table[entry];
        unsigned k = 0;
        if ((entry >> 8) != 0) {
            // The pair begun before ends with the first byte.
            e.broken = (high & 1U) == 0;
            k = 1;
        }
        while (k < 8 && !e.broken) {
            if (((high >> k) & 1U) == 0) {
                ++k;
            } else if (k == 7) {
                e.leads = static_cast<std::uint8_t>(e.leads | (1U << k));
                e.carries = true;
                break;
            } else if (((high >> (k + 1)) & 1U) == 0) {
                e.broken = true;
                break;
            } else {
                e.leads = static_cast<std::uint8_t>(e.leads | (1U << k));
                k += 2;
            }
        }
    }
    return table;
}
constexpr std::array<EightBytes, 512> EightBytesOf = eightBytesTable();

// A bit a byte of a little-endian word, bit k for byte k: the bytes whose
// high bit `marks` holds (only bits 7, 15, ... may be set).
std::uint8_t bitPerByte(std::uint64_t marks) {
    return static_cast<std::uint8_t>((marks * 0x0002040810204081U) >> 56);
}

} // namespace

namespace {

Purity pureUntilHere(std::span<const std::uint8_t> text, std::size_t from, bool whole) {
    // Eight bytes at a time, as the GB18030 scan goes: a byte at a time,
    // each step waits for the byte before it. Past the first word that is
    // not pure, a character at a time to the byte that is not.
    constexpr std::uint64_t HighBits = 0x8080808080808080U;
    const std::size_t size = text.size();
    std::size_t i = from;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes of any mix at once, on the lanes of a little-endian
        // word: every byte of 0x80 or above A1 to FE and in a pair, and no
        // pair's first byte above F7. What one word says of the next is one
        // bit (a pair across them), so the words are read one after the
        // other without waiting for each other.
        constexpr std::uint64_t Ones = 0x0101010101010101U;
        unsigned carried = 0;
#if defined(__SSE2__)
        while (i + 64 <= size) {
            unsigned after = carried;
            if (!pairBlock(sixtyFourAt(text.data() + i), after).pure) {
                break; // the eight bytes at a time find where
            }
            carried = after;
            i += 64;
        }
#endif
        while (i + 8 <= size) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + i, 8);
            const std::uint64_t high = word & HighBits;
            const std::uint64_t low = word & ~HighBits;
            // Of the bytes of 0x80 or above: those below A1, F8 up, and FF.
            const std::uint64_t belowA1 = ~(low + Ones * (0x80 - 0x21)) & high;
            const std::uint64_t fromF8 = (low + Ones * (0x80 - 0x78)) & high;
            const std::uint64_t isFF = (low + Ones) & high;
            const EightBytes& e = EightBytesOf[bitPerByte(high) | carried << 8];
            const bool pure =
                !e.broken & (belowA1 == 0) & (isFF == 0) & ((bitPerByte(fromF8) & e.leads) == 0);
            if (!pure) {
                break;
            }
            carried = e.carries ? 1 : 0;
            i += 8;
        }
        // Back to the character's start: a pair begun in the last word.
        i -= carried;
    }
    while (i < size) {
        if (!gb2312::leadsPair(text[i])) {
            ++i;
            continue;
        }
        if (i + 1 == size) {
            return {i, whole};
        }
        if (!gb2312::inPairRange(text[i], text[i + 1])) {
            return {i, true};
        }
        i += 2;
    }
    return {i, false};
}

// A stretch long enough to be checked on several threads at once.
constexpr std::size_t PurityPiece = 4 << 20;

// Where the pieces of [from, size) are cut: just after a byte below 0x80,
// which is a character of its own, so that every piece starts and ends on
// a character; a stretch of pairs alone too long for a cut stays whole.
std::vector<std::size_t> purityCuts(std::span<const std::uint8_t> text, std::size_t from,
                                    std::size_t pieces) {
    std::vector<std::size_t> cuts{from};
    const std::size_t size = text.size();
    for (std::size_t i = 1; i < pieces; ++i) {
        const std::size_t target = from + (size - from) * i / pieces;
        const std::size_t nearest =
            std::max(cuts.back(), target - std::min<std::size_t>(target, 4096));
        for (std::size_t at = target; at > nearest; --at) {
            if (text[at - 1] < 0x80) {
                cuts.push_back(at);
                break;
            }
        }
    }
    cuts.push_back(size);
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

} // namespace

Purity PureUntil(std::span<const std::uint8_t> text, std::size_t from, bool whole) {
    // A long stretch on every core: the check is as fast as the memory it
    // reads, and one core reads it more slowly than all of them.
    const std::size_t threads = static_cast<std::size_t>(ConversionThreads());
    if (threads < 2 || text.size() < from + 2 * PurityPiece) {
        return pureUntilHere(text, from, whole);
    }
    const std::vector<std::size_t> cuts =
        purityCuts(text, from, std::min(threads * 2, (text.size() - from) / PurityPiece));
    std::vector<Purity> found(cuts.size() - 1);
    RunInPieces(found.size(), threads, [&](std::size_t i) {
        const bool last = i + 1 == found.size();
        // Every piece but the last ends on a byte below 0x80: whole.
        found[i] = pureUntilHere(text.first(cuts[i + 1]), cuts[i], last ? whole : true);
    });
    for (const Purity& piece : found) {
        if (piece.impure) {
            return piece;
        }
    }
    return found.back();
}

Encoding askDetector(std::span<const std::uint8_t> text) {
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, decltype(&uchardet_delete)> detector(
        uchardet_new(), &uchardet_delete);
    if (!detector) {
        return Encoding::GB2312;
    }
    const std::size_t size = std::min(text.size(), DetectionBeginning);
    if (uchardet_handle_data(detector.get(), reinterpret_cast<const char*>(text.data()), size) !=
        0) {
        return Encoding::GB2312;
    }
    // Tells uchardet that the input is over; it must come before the charset is asked for, or a
    // short text may have no answer yet.
    uchardet_data_end(detector.get());
    const char* charset = uchardet_get_charset(detector.get());
    // The name belongs to the detector, so it is compared while the detector still lives.
    const std::string_view answer = charset != nullptr ? charset : "";
    for (const EncodingFacts& facts : Encodings()) {
        for (const char* name : facts.detectorNames) {
            // Unused name slots are null. The comparison is exact, case included.
            if (name != nullptr && answer == name) {
                return facts.encoding;
            }
        }
    }
    return Encoding::GB2312;
}

namespace {

// A byte order mark's encoding.
std::optional<Encoding> markedEncoding(std::span<const std::uint8_t> text) {
    if (startsWith(text, {0xEF, 0xBB, 0xBF})) {
        return Encoding::Utf8;
    }
    // UTF-32's little-endian mark begins as UTF-16's does: it is told first.
    if (startsWith(text, {0xFF, 0xFE, 0x00, 0x00}) || startsWith(text, {0x00, 0x00, 0xFE, 0xFF})) {
        return Encoding::Utf32;
    }
    if (startsWith(text, {0xFF, 0xFE}) || startsWith(text, {0xFE, 0xFF})) {
        return Encoding::Utf16;
    }
    return std::nullopt;
}

} // namespace

EarlyDetection detectFromBeginning(std::span<const std::uint8_t> beginning) {
    if (const std::optional<Encoding> marked = markedEncoding(beginning)) {
        return {*marked, true};
    }
    // `whole` is false because a lead byte at the very end may get its second byte with the next
    // part.
    if (PureUntil(beginning, 0, false).impure) {
        return {askDetector(beginning), true};
    }
    return {Encoding::GB2312, false};
}

Encoding detect(std::span<const std::uint8_t> text) {
    if (const std::optional<Encoding> marked = markedEncoding(text)) {
        return *marked;
    }
    if (pureGb2312(text)) {
        return Encoding::GB2312;
    }
    return askDetector(text);
}

} // namespace tessavue::encoding
