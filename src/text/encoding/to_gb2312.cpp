// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/to_gb2312.h"

#include "base/gb2312_bytes.h"
#include "text/encoding/gb2312_table.h"
#include "text/encoding/iconv_decoder.h"
#include "text/encoding/own_pairs.h"
#include "text/encoding/pair_blocks.h"
#include "text/encoding/simplified_form.h"
#include "text/run_in_pieces.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>
#include <optional>
#include <thread>
#include <unordered_map>

namespace tessavue::encoding {
namespace {

constexpr char32_t ByteOrderMark = 0xFEFF;
constexpr char32_t NoBreakSpace = 0x00A0;
constexpr char32_t HyphenationPoint = 0x2027;
constexpr std::uint16_t MiddleDot = 0xA1A4; // ·

struct Decoding {
    const char* iconvName;
    std::size_t unit;
    std::size_t markBytes; // a byte order mark iconv is not to see
};

// Whether `text` starts with the byte order mark of `unit` bytes, in
// little-endian (FF FE ...) or big-endian (... FE FF) order.
bool startsWithMark(std::span<const std::uint8_t> text, std::size_t unit, bool bigEndian) {
    if (text.size() < unit) {
        return false;
    }
    for (std::size_t i = 0; i < unit; ++i) {
        const std::size_t at = bigEndian ? unit - 1 - i : i;
        const std::uint8_t wanted = i == 0 ? 0xFF : i == 1 ? 0xFE : 0x00;
        if (text[at] != wanted) {
            return false;
        }
    }
    return true;
}

Decoding decodingFor(Encoding encoding, std::span<const std::uint8_t> text) {
    const EncodingFacts& facts = factsOf(encoding);
    if (facts.swappedIconvName != nullptr) {
        // By its mark, little-endian without one.
        const auto unit = static_cast<std::size_t>(facts.unit);
        if (startsWithMark(text, unit, true)) {
            return {facts.swappedIconvName, unit, unit};
        }
        return {facts.iconvName, unit, startsWithMark(text, unit, false) ? unit : 0U};
    }
    // GB2312 and Auto are never decoded; UTF-8 stands in for them.
    return {facts.iconvName != nullptr ? facts.iconvName : factsOf(Encoding::Utf8).iconvName, 1, 0};
}

// Where a piece of known length writes its bytes: counted only (`to` null)
// or written from `to` on, in place of appended to its conversion's bytes.
struct DirectBytes {
    std::uint8_t* to = nullptr;
    std::size_t written = 0;

    void write(const void* bytes, std::size_t count) {
        if (to != nullptr) {
            std::memcpy(to + written, bytes, count);
        }
        written += count;
    }
};

// Turns code points into GB2312 bytes, rule by rule.
class Encoder {
public:
    // `atStart`: the first code point may be a byte order mark, dropped.
    // `recordOwn`: where each own pair goes is kept (Conversion::ownAt).
    Encoder(Conversion& into, KeepCharacters keep, bool atStart = true, bool recordOwn = false)
        : into_(into), table_(Gb2312Table::instance()), keep_(keep == KeepCharacters::Own),
          first_(atStart), recordOwn_(recordOwn) {}

    bool atStart() const { return first_; }
    void started() { first_ = false; }
    // The bytes go to `direct` (see flush), not stay in the conversion's.
    void writeTo(DirectBytes& direct) { direct_ = &direct; }

    // The pair of its own `c` keeps, given out as putOwn gives it: none once
    // every pair is taken.
    std::uint16_t ownPairOf(char32_t c) {
        const auto [at, added] = ownIndex_.try_emplace(c, into_.own.size());
        if (added) {
            if (into_.own.size() == OwnPairs().size()) {
                ownIndex_.erase(at);
                return 0;
            }
            into_.own.push_back(c);
        }
        return OwnPairs()[at->second];
    }

    void take(std::span<const char32_t> codePoints) {
        for (const char32_t c : codePoints) {
            if (first_) {
                first_ = false;
                if (c == ByteOrderMark) {
                    continue;
                }
            }
            put(c);
        }
    }

    void refused() {
        first_ = false;
        putMissing();
    }

    // Bytes that are GB2312 already, taken as they stand.
    void copy(std::span<const std::uint8_t> bytes) {
        first_ = false;
        if (direct_ != nullptr) {
            direct_->write(bytes.data(), bytes.size());
            return;
        }
        into_.bytes.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    // Moves the bytes made since the last flush to the direct bytes, if any.
    void flush() {
        if (direct_ != nullptr) {
            direct_->write(into_.bytes.data(), into_.bytes.size());
            into_.bytes.clear();
        }
    }

private:
    void put(char32_t c) {
        // A no-break space (used to indent) is a space; the hyphenation
        // point ‧ is GB2312's middle dot.
        if (c == NoBreakSpace) {
            c = U' ';
        } else if (c == HyphenationPoint) {
            putPair(MiddleDot);
            return;
        }
        if (c < 0x80) {
            into_.bytes += static_cast<char>(c);
            return;
        }
        if (const std::uint16_t pair = table_.pairOf(c); pair != 0) {
            putPair(pair);
            return;
        }
        if (keep_) {
            putOwn(c);
            return;
        }
        if (const std::uint16_t pair = simplifiedPairOf(c); pair != 0) {
            ++into_.simplified;
            putPair(pair);
            return;
        }
        putMissing();
    }

    // The character's own pair, given out as it first appears.
    void putOwn(char32_t c) {
        if (const std::uint16_t pair = ownPairOf(c); pair != 0) {
            if (recordOwn_) {
                const std::size_t before = direct_ != nullptr ? direct_->written : 0;
                into_.ownAt.push_back(static_cast<std::uint32_t>(before + into_.bytes.size()));
            }
            putPair(pair);
        } else {
            putMissing();
        }
    }

    void putPair(std::uint16_t pair) {
        into_.bytes += static_cast<char>(pair >> 8);
        into_.bytes += static_cast<char>(pair & 0xFF);
    }

    void putMissing() {
        ++into_.missing;
        putPair(gb2312::MissingFirst << 8 | gb2312::MissingSecond);
    }

    Conversion& into_;
    const Gb2312Table& table_;
    bool keep_;
    std::unordered_map<char32_t, std::size_t> ownIndex_;
    bool first_;
    bool recordOwn_;
    DirectBytes* direct_ = nullptr;
};

// The bytes a GB18030 sequence starting at `at` takes: four when its second
// byte is a digit, two after any other lead, else one.
std::size_t gb18030Length(std::span<const std::uint8_t> text, std::size_t at) {
    const std::uint8_t lead = text[at];
    if (lead < 0x81 || lead == 0xFF || at + 1 == text.size()) {
        return 1;
    }
    const bool four = text[at + 1] >= 0x30 && text[at + 1] <= 0x39;
    return std::min<std::size_t>(four ? 4 : 2, text.size() - at);
}

#if defined(__SSE2__)
// Whether the pairs led at `leads` (a bit a byte of the 64 at `bytes`) are
// all GB2312's: each looked up, all together.
bool filledPairs(const std::uint8_t* bytes, std::uint64_t leads, const Gb2312Table& table) {
    unsigned filled = 1;
    for (; leads != 0; leads &= leads - 1) {
        const auto at = static_cast<unsigned>(std::countr_zero(leads));
        filled &= unsigned{table.keptAsIs(bytes[at], bytes[at + 1])};
    }
    return filled != 0;
}
#endif

// The end of the run from `at` (a character's start) of bytes below 0x80
// and pairs of GB2312's characters. Eight bytes at a time where they are all
// of one kind, four pairs or eight single bytes: one character at a time,
// each step waits for the byte before it to be read.
std::size_t keptAsIsUntil(std::span<const std::uint8_t> text, std::size_t at,
                          const Gb2312Table& table) {
    constexpr std::uint64_t HighBits = 0x8080808080808080U;
    const std::size_t size = text.size();
#if defined(__SSE2__)
    // Sixty-four bytes at a time while all are GB2312's, reading the byte
    // after them too, which the last may lead a pair with.
    unsigned carried = 0;
    while (at + 65 <= size) {
        unsigned after = carried;
        const SixtyFour bytes = sixtyFourAt(text.data() + at);
        const PairBlock block = pairBlock(bytes, after);
        if (!block.pure || !filledPairs(text.data() + at, block.leads & bytes.partRows, table)) {
            break;
        }
        carried = after;
        at += 64;
    }
    // Back to the character's start: a pair begun in the last block.
    at -= carried;
#endif
    while (at + 1 < size) {
        if (at + 8 <= size) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + at, 8);
            const std::uint64_t high = word & HighBits;
            if (high == 0) {
                at += 8;
                continue;
            }
            // The four pairs tested together, not one after the other.
            const auto kept = [&](std::size_t i) {
                return unsigned{table.keptAsIs(text[at + i], text[at + i + 1])};
            };
            if (high == HighBits && (kept(0) & kept(2) & kept(4) & kept(6)) != 0) {
                at += 8;
                continue;
            }
        }
        if (!table.keptAsIs(text[at], text[at + 1])) {
            return at;
        }
        at += 1 + (text[at] >> 7);
    }
    if (at + 1 == size && text[at] < 0x80) {
        ++at;
    }
    return at;
}

// GB18030 keeps GB2312's bytes for its characters and ASCII for ASCII, and
// those are most of a text: they are copied as they stand, and iconv
// decodes only the runs of other sequences.
void gb18030ToGb2312(std::span<const std::uint8_t> text, Encoder& encoder, IconvDecoder& decoder) {
    const Gb2312Table& table = Gb2312Table::instance();
    const auto isGb2312 = [&](std::size_t at) {
        return text[at] < 0x80 ||
               (at + 1 < text.size() && table.codePointOf(text[at], text[at + 1]) != 0);
    };
    const auto take = [&encoder](std::span<const char32_t> points) { encoder.take(points); };
    const auto refused = [&encoder] { encoder.refused(); };
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t copyFrom = at;
        at = keptAsIsUntil(text, at, table);
        if (at > copyFrom) {
            encoder.copy(text.subspan(copyFrom, at - copyFrom));
        }
        const std::size_t decodeFrom = at;
        while (at < text.size() && !isGb2312(at)) {
            at += gb18030Length(text, at);
        }
        if (at > decodeFrom) {
            decoder.decode(text.subspan(decodeFrom, at - decodeFrom), take, refused);
            encoder.flush();
        }
    }
}

// The end of the last stretch of `text` after `from` that converts alone,
// as it would within the whole text: just after a byte that no sequence of
// the encoding continues, or at a code unit that no surrogate before it
// waits for. `from` when there is none yet.
// Whether a well-formed UTF-8 character of [from, at) ends at `at`.
bool wellFormedEndsAt(std::span<const std::uint8_t> text, std::size_t from, std::size_t at) {
    if (text[at - 1] < 0x80) {
        return true;
    }
    std::size_t lead = at - 1;
    while (lead > from && at - lead < 4 && (text[lead] & 0xC0) == 0x80) {
        --lead;
    }
    const std::uint8_t first = text[lead];
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
    if (first < 0xC2 || first > 0xF4 || at - lead != length) {
        return false;
    }
    // The second byte's range, where the first narrows it (no overlong
    // form, no surrogate, nothing past U+10FFFF).
    const std::uint8_t second = text[lead + 1];
    const std::uint8_t low = first == 0xE0 ? 0xA0 : first == 0xF0 ? 0x90 : 0x80;
    const std::uint8_t high = first == 0xED ? 0x9F : first == 0xF4 ? 0x8F : 0xBF;
    return second >= low && second <= high;
}

std::size_t lastCharacterEnd(std::span<const std::uint8_t> text, std::size_t from,
                             Encoding encoding, std::size_t unit, bool bigEndian) {
    std::size_t end = text.size();
    if (unit > 1) {
        end -= end % unit;
        // A high surrogate waits for the unit after it.
        const auto highSurrogate = [&](std::size_t at) {
            const std::uint8_t high = text[bigEndian ? at : at + 1];
            return high >= 0xD8 && high <= 0xDB;
        };
        if (unit == 2 && end >= from + 2 && highSurrogate(end - 2)) {
            end -= 2;
        }
        return std::max(end, from);
    }
    if (encoding == Encoding::Utf8) {
        // Before a byte that is no continuation byte, after a well-formed
        // character: there a decoder that met ill-formed bytes before is
        // in step again, as one that reads the whole text is.
        for (end = text.size() - (end > 0 ? 1 : 0); end > from; --end) {
            if ((text[end] & 0xC0) != 0x80 && wellFormedEndsAt(text, from, end)) {
                return end;
            }
        }
        return from;
    }
    // GB18030 continues its sequences with bytes from 0x30, Big5 with bytes
    // from 0x40: a byte below them ends a character.
    // But a GB18030 lead and a digit before such a byte ask for four bytes,
    // and iconv waits for the fourth before it refuses them.
    const std::uint8_t lowest = encoding == Encoding::Big5 ? 0x40 : 0x30;
    const auto endsCharacter = [&](std::size_t at) {
        if (text[at - 1] >= lowest) {
            return false;
        }
        return encoding != Encoding::GB18030 || at < 3 || text[at - 3] < 0x81 ||
               text[at - 3] == 0xFF || text[at - 2] < 0x30 || text[at - 2] > 0x39;
    };
    while (end > from && !endsCharacter(end)) {
        --end;
    }
    return end;
}

// Converts a block that starts and ends at characters' ends.
void convertBlock(std::span<const std::uint8_t> block, Encoding encoding, Encoder& encoder,
                  IconvDecoder& decoder) {
    if (encoding == Encoding::GB18030) {
        gb18030ToGb2312(block, encoder, decoder);
        return;
    }
    decoder.decode(
        block, [&encoder](std::span<const char32_t> points) { encoder.take(points); },
        [&encoder] { encoder.refused(); });
}

} // namespace

struct ConversionInBlocks::State {
    State(Conversion& into, KeepCharacters keep) : encoder(into, keep) {}
    Encoder encoder;
    // Chosen from the first bytes: their byte order mark, if any.
    std::optional<Decoding> decoding;
    bool bigEndian = false;
    std::optional<IconvDecoder> decoder;
};

ConversionInBlocks::ConversionInBlocks(Encoding encoding, KeepCharacters keep)
    : encoding_(encoding), keep_(keep), state_(std::make_unique<State>(result_, keep)) {}

ConversionInBlocks::~ConversionInBlocks() = default;

void ConversionInBlocks::advance(std::span<const std::uint8_t> text, bool whole) {
    if (encoding_ == Encoding::GB2312 || encoding_ == Encoding::Auto) {
        result_.bytes.append(reinterpret_cast<const char*>(text.data()) + done_,
                             text.size() - done_);
        done_ = text.size();
        return;
    }
    State& state = *state_;
    if (!state.decoding) {
        // The byte order mark is told from the first bytes.
        if (text.size() < 4 && !whole) {
            return;
        }
        state.decoding = decodingFor(encoding_, text);
        state.bigEndian = state.decoding->iconvName != factsOf(encoding_).iconvName;
        state.decoder.emplace(state.decoding->iconvName, encodingName(encoding_),
                              state.decoding->unit);
        done_ = state.decoding->markBytes;
    }
    const std::size_t end =
        whole ? text.size()
              : lastCharacterEnd(text, done_, encoding_, state.decoding->unit, state.bigEndian);
    if (end <= done_) {
        return;
    }
    convertBlock(text.subspan(done_, end - done_), encoding_, state.encoder, *state.decoder);
    done_ = end;
}

void ConversionInBlocks::advanceInPieces(std::span<const std::uint8_t> text, bool whole, int pieces,
                                         const PieceRoom& room) {
    State& state = *state_;
    // The simplified forms of a pure GB2312 text come from one converter,
    // which answers every thread in turn and keeps its answers.
    if (pieces < 2 || !state.decoding || encoding_ == Encoding::GB2312 ||
        encoding_ == Encoding::Auto) {
        advance(text, whole);
        return;
    }
    const auto endOf = [&](std::span<const std::uint8_t> bytes, std::size_t from) {
        return lastCharacterEnd(bytes, from, encoding_, state.decoding->unit, state.bigEndian);
    };
    const std::size_t end = whole ? text.size() : endOf(text, done_);
    std::vector<std::size_t> cuts{done_};
    for (int i = 1; i < pieces; ++i) {
        const std::size_t target =
            done_ + (end - done_) * static_cast<std::size_t>(i) / static_cast<std::size_t>(pieces);
        const std::size_t cut = endOf(text.first(target), cuts.back());
        if (cut > cuts.back()) {
            cuts.push_back(cut);
        }
    }
    if (end <= cuts.back()) {
        advance(text, whole);
        return;
    }
    cuts.push_back(end);
    if (room && encoding_ == Encoding::GB18030 && convertStraightInto(text, cuts, room)) {
        state.encoder.started();
        done_ = end;
        return;
    }
    // The pieces' room is kept from round to round: memory the system
    // gives afresh each round is memory it clears each round.
    std::vector<Conversion>& made = pieces_;
    made.resize(cuts.size() - 1);
    for (Conversion& piece : made) {
        piece.bytes.clear();
        piece.own.clear();
        piece.ownAt.clear();
        piece.simplified = 0;
        piece.missing = 0;
    }
    convertPieces(text, cuts, made);
    // A piece that used up every pair of its own cannot tell which
    // characters took them first in the whole text: converted in order.
    for (const Conversion& piece : made) {
        if (piece.own.size() == OwnPairs().size()) {
            advance(text, whole);
            return;
        }
    }
    joinPieces(made, room);
    state.encoder.started();
    done_ = end;
}

void ConversionInBlocks::convertPieces(std::span<const std::uint8_t> text,
                                       const std::vector<std::size_t>& cuts,
                                       std::vector<Conversion>& made, Straight* straight) const {
    const State& state = *state_;
    // Room for most texts' bytes, made here: memory the pieces' threads
    // took for themselves would stay with them after the round.
    for (std::size_t i = 0; straight == nullptr && i < made.size(); ++i) {
        made[i].bytes.reserve((cuts[i + 1] - cuts[i]) * 9 / 8 + 64);
    }
    RunInPieces(made.size(), made.size(), [&](std::size_t i) {
        Encoder encoder(made[i], keep_, i == 0 && state.encoder.atStart(), true);
        DirectBytes direct{straight != nullptr && !straight->to.empty() ? straight->to[i]
                                                                        : nullptr};
        if (straight != nullptr) {
            encoder.writeTo(direct);
        }
        IconvDecoder decoder(state.decoding->iconvName, encodingName(encoding_),
                             state.decoding->unit);
        convertBlock(text.subspan(cuts[i], cuts[i + 1] - cuts[i]), encoding_, encoder, decoder);
        if (straight != nullptr) {
            straight->lengths[i] = direct.written;
        }
    });
}

bool ConversionInBlocks::convertStraightInto(std::span<const std::uint8_t> text,
                                             const std::vector<std::size_t>& cuts,
                                             const PieceRoom& room) {
    // Most of a GB18030 text is copied as it stands, so each piece is
    // counted first, and then made again straight at its place in the room:
    // no memory of its own that the system would clear for it, and no copy.
    const std::size_t count = cuts.size() - 1;
    std::vector<Conversion> made(count);
    Straight straight{{}, std::vector<std::size_t>(count)};
    convertPieces(text, cuts, made, &straight);
    std::vector<std::size_t> offsets{0};
    for (std::size_t i = 0; i < count; ++i) {
        // Converted in order after all, as advanceInPieces does.
        if (made[i].own.size() == OwnPairs().size()) {
            return false;
        }
        offsets.push_back(offsets.back() + straight.lengths[i]);
    }
    std::uint8_t* const to = room(offsets.back());
    if (to == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        straight.to.push_back(to + offsets[i]);
        made[i] = Conversion{};
    }
    convertPieces(text, cuts, made, &straight);
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<std::uint16_t> pairs;
        for (const char32_t c : made[i].own) {
            pairs.push_back(state_->encoder.ownPairOf(c));
        }
        result_.missing += made[i].missing + giveOwnPairs(to + offsets[i], made[i].ownAt, pairs);
        result_.simplified += made[i].simplified;
    }
    return true;
}

void ConversionInBlocks::joinPieces(std::vector<Conversion>& made, const PieceRoom& room) {
    // Each piece gave its own characters pairs by its own count: each takes
    // the pair the whole text gives it, in the text's order, or 〓 once
    // every pair is taken. The pieces are then written so on their threads,
    // and copied there to where the room says.
    std::vector<std::vector<std::uint16_t>> pairsOf(made.size());
    std::vector<std::size_t> offsets{0};
    for (std::size_t i = 0; i < made.size(); ++i) {
        for (const char32_t c : made[i].own) {
            pairsOf[i].push_back(state_->encoder.ownPairOf(c));
        }
        offsets.push_back(offsets.back() + made[i].bytes.size());
    }
    std::uint8_t* to = room ? room(offsets.back()) : nullptr;
    const bool ownAnywhere = std::any_of(
        made.begin(), made.end(), [](const Conversion& piece) { return !piece.own.empty(); });
    RunInPieces(to != nullptr || ownAnywhere ? made.size() : 0, made.size(), [&](std::size_t i) {
        made[i].missing += giveOwnPairs(reinterpret_cast<std::uint8_t*>(made[i].bytes.data()),
                                        made[i].ownAt, pairsOf[i]);
        if (to != nullptr) {
            std::memcpy(to + offsets[i], made[i].bytes.data(), made[i].bytes.size());
        }
    });
    for (const Conversion& piece : made) {
        if (to == nullptr) {
            result_.bytes += piece.bytes;
        }
        result_.missing += piece.missing;
        result_.simplified += piece.simplified;
    }
}

std::int64_t ConversionInBlocks::giveOwnPairs(std::uint8_t* bytes,
                                              const std::vector<std::uint32_t>& ownAt,
                                              const std::vector<std::uint16_t>& pairs) {
    std::int64_t missing = 0;
    const std::vector<std::int16_t>& indices = OwnPairIndices();
    for (const std::uint32_t at : ownAt) {
        const int own = indices[static_cast<std::size_t>(bytes[at]) << 8 | bytes[at + 1]];
        std::uint16_t pair = pairs[static_cast<std::size_t>(own)];
        if (pair == 0) {
            ++missing;
            pair = gb2312::MissingFirst << 8 | gb2312::MissingSecond;
        }
        bytes[at] = static_cast<std::uint8_t>(pair >> 8);
        bytes[at + 1] = static_cast<std::uint8_t>(pair & 0xFF);
    }
    return missing;
}

std::size_t CutAtCharacter(std::string_view bytes, std::size_t limit) {
    std::size_t end = 0;
    while (end < bytes.size()) {
        const std::size_t next =
            end + (gb2312::leadsPair(static_cast<std::uint8_t>(bytes[end])) ? 2 : 1);
        if (next > limit) {
            break;
        }
        end = next;
    }
    return end;
}

int ConversionThreads() {
    static const int threads =
        static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 16U));
    return threads;
}

Conversion to_gb2312(std::span<const std::uint8_t> text, Encoding encoding, KeepCharacters keep) {
    ConversionInBlocks conversion(encoding, keep);
    if (encoding != Encoding::GB2312 && encoding != Encoding::Auto) {
        // Most characters take as many bytes in GB2312 as in any of these.
        conversion.conversion().bytes.reserve(text.size());
    }
    conversion.advance(text, true);
    return std::move(conversion.conversion());
}

} // namespace tessavue::encoding
