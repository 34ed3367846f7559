// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/encoding/encoding.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessavue::encoding {

struct Conversion {
    // Pure GB2312: single bytes below 0x80 and pairs of GB2312's characters.
    std::string bytes;
    // Characters that GB2312 lacks but whose simplified form it has.
    std::int64_t simplified = 0;
    // Characters shown as 〓 (A1FE): GB2312 has neither them nor their
    // simplified form, or the bytes did not decode.
    std::int64_t missing = 0;
    // With KeepCharacters::Own: the characters GB2312 lacks, in the order
    // they first appear, the i-th written as the i-th of OwnPairs().
    std::vector<char32_t> own;
    // Where in `bytes` each own pair was written, for a piece of a text
    // converted on several threads, whose pairs are given again in the
    // whole text's order.
    std::vector<std::uint32_t> ownAt;
};

// What becomes of a character that GB2312 lacks: its simplified form or 〓
// (a pure GB2312 text, for other programs), or a pair of its own (the text
// the viewer holds, which keeps every character; 〓 only once every one of
// OwnPairs() is taken).
enum class KeepCharacters { Gb2312Only, Own };

// The text as GB2312 bytes. GB2312 itself (and Auto) comes back exactly as
// it is, whatever it holds. Every other encoding is decoded, a leading byte
// order mark dropped, and each character becomes its own byte below
// U+0080, its GB2312 pair, the pair of its simplified form (or of a variant,
// simplified_form.h), or 〓; a no-break space is a space, the hyphenation
// point U+2027 GB2312's middle dot. Raises
// std::runtime_error naming the encoding when the system cannot decode it.
Conversion to_gb2312(std::span<const std::uint8_t> text, Encoding encoding,
                     KeepCharacters keep = KeepCharacters::Gb2312Only);

// How many threads a conversion in pieces takes: the machine's cores, at
// most 16.
int ConversionThreads();

// The length of GB2312 `bytes` cut to at most `limit` without parting a
// pair.
std::size_t CutAtCharacter(std::string_view bytes, std::size_t limit);

// The same conversion made a block at a time, as the bytes arrive: each
// call converts what the bytes so far tell, up to the end of their last
// whole character, and carries the rest over to the next. The blocks
// together make exactly what to_gb2312 makes of the whole.
class ConversionInBlocks {
public:
    ConversionInBlocks(Encoding encoding, KeepCharacters keep);
    ~ConversionInBlocks();
    ConversionInBlocks(const ConversionInBlocks&) = delete;
    ConversionInBlocks& operator=(const ConversionInBlocks&) = delete;

    // `text` is every byte arrived so far, from the first (the earlier
    // calls' bytes and more); `whole` when it is all of them. The bytes made
    // are appended to conversion().bytes, which the caller may empty
    // between calls; the counts go on adding up.
    void advance(std::span<const std::uint8_t> text, bool whole);
    // The same on `pieces` threads at once, each converting a stretch
    // between characters' ends; their own characters take their pairs in
    // the order the whole text first shows them. Only once advance has
    // begun the text.
    // With `room`, the pieces' bytes go on their threads, each after the
    // one before, to the `total` bytes room(total) returns, not appended to
    // conversion().bytes (a GB18030 text's pieces counted first, then
    // written straight there); where it returns null, they are appended
    // after all.
    using PieceRoom = std::function<std::uint8_t*(std::size_t total)>;
    void advanceInPieces(std::span<const std::uint8_t> text, bool whole, int pieces,
                         const PieceRoom& room = {});
    Conversion& conversion() { return result_; }
    // How many bytes of the text have been converted.
    std::size_t converted() const { return done_; }

private:
    struct State;
    // Where each piece's bytes go once its length is known: only counted
    // into `lengths` (no `to`), or written from to[i] on.
    struct Straight {
        std::vector<std::uint8_t*> to;
        std::vector<std::size_t> lengths;
    };
    void convertPieces(std::span<const std::uint8_t> text, const std::vector<std::size_t>& cuts,
                       std::vector<Conversion>& made, Straight* straight = nullptr) const;
    // The pieces written straight into `room`; false, having written
    // nothing, where the pieces must be converted as any others.
    bool convertStraightInto(std::span<const std::uint8_t> text,
                             const std::vector<std::size_t>& cuts, const PieceRoom& room);
    void joinPieces(std::vector<Conversion>& made, const PieceRoom& room);
    // Gives each own pair written at `ownAt` in `bytes` the pair the whole
    // text gives it, or 〓; returns how many took 〓.
    static std::int64_t giveOwnPairs(std::uint8_t* bytes, const std::vector<std::uint32_t>& ownAt,
                                     const std::vector<std::uint16_t>& pairs);

    Encoding encoding_;
    KeepCharacters keep_;
    Conversion result_;
    std::unique_ptr<State> state_;
    std::size_t done_ = 0;
    // The pieces of the last round, their room kept for the next.
    std::vector<Conversion> pieces_;
};

} // namespace tessavue::encoding
