// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/text_in_parts.h"

#include "base/gb2312_bytes.h"
#include "base/run_time_error.h"
#include "text/encoding/detect.h"
#include "text/encoding/growing_room.h"
#include "text/layout.h"
#include "text/typeset.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

namespace tessavue::encoding {
namespace {

// The first part: a page and a screenful beyond at any width, and the
// beginning that tells the encoding.
constexpr std::int64_t FirstPart = 256 * 1024;
// A later part is as much as the file gave in PartTime at the pace of the
// part before, from SmallestPart to LargestPart: from memory or a fast disk
// a text comes in few parts, each costing a round of work on every core
// beyond its bytes, and from a slow one the page still follows often.
constexpr std::int64_t SmallestPart = 2 * 1024 * 1024;
constexpr std::int64_t LargestPart = 32 * 1024 * 1024;
constexpr std::chrono::microseconds PartTime{50000};

// The threads a part is read on: its memory touched by several at once, and
// a second open waits for no more than a read on each.
constexpr int PartReaders = 4;

// The bytes as read kept before the next one to convert, whose character's
// start is told from the bytes before it.
constexpr std::int64_t ReleaseMargin = 64 * 1024;
// The least given back at once before the end.
constexpr std::int64_t ReleaseStep = 4 * 1024 * 1024;

// The least a thread of a conversion is given: starting threads for less
// costs more than it gains.
constexpr std::int64_t LeastPiece = 256 * 1024;

// The bytes as read that one step of a conversion takes.
constexpr std::size_t ConversionBlock = 1024 * 1024;

} // namespace

struct TextInParts::Making {
    Making(const std::string& path, Encoding choice, std::int16_t width,
           const MemoryProbe& availableMemory, std::int64_t largest, std::int64_t spare)
        : reader(path, availableMemory), choice(choice), width(width), layout(width),
          typeset(width, {}), largest(std::min(largest, LargestTextSize)), spare(spare) {}

    TextReader reader;
    Encoding choice;
    std::int16_t width;
    LayoutInParts layout;
    // The lines typeset, when a choice of typesetting is on.
    Typesetting how;
    TypesetInParts typeset;
    std::int64_t largest;
    std::int64_t spare;
    const std::atomic<bool>* cancel = nullptr;
    std::int64_t nextPart = FirstPart;
    // Decided from the beginning; GB2312 from a pure beginning holds only
    // while the rest is pure.
    std::optional<Encoding> encoding;
    bool tentative = false;
    Purity purity;
    // A converted text: the conversion and the room it writes into.
    std::unique_ptr<ConversionInBlocks> conversion;
    std::shared_ptr<GrowingRoom> room;
    bool cut = false;
    // The bytes as read given back before this.
    std::int64_t released = 0;
    // The own characters as the last part gave them.
    std::shared_ptr<const std::vector<char32_t>> own;

    // The lines that the text made so far decides.
    void layOutArrived(bool whole, std::vector<std::int32_t>& lines) {
        if (how.plain()) {
            layout.advance(text(), textSize(), whole, lines);
        } else {
            typeset.advance(text(), textSize(), whole, lines);
        }
    }
    void layOutAfresh() {
        layout = LayoutInParts(width);
        typeset = TypesetInParts(width, how);
    }

    std::span<const std::uint8_t> arrived() const {
        return {reader.bytes().get(), static_cast<std::size_t>(reader.size())};
    }
    const std::uint8_t* text() const { return room ? room->data() : reader.bytes().get(); }
    std::int32_t textSize() const {
        return room ? static_cast<std::int32_t>(room->size()) : reader.size();
    }
};

TextInParts::TextInParts(const std::string& path, Encoding choice, std::int16_t NumC_Line,
                         const MemoryProbe& availableMemory, std::int64_t largest,
                         std::int64_t spare)
    : making_(std::make_unique<Making>(path, choice, NumC_Line, availableMemory, largest, spare)) {}

TextInParts::~TextInParts() = default;

void TextInParts::typesetWith(const Typesetting& how) {
    making_->how = how;
    making_->layOutAfresh();
}

std::int64_t TextInParts::mostTextSize() const {
    const Making& m = *making_;
    return m.room ? std::min<std::int64_t>(2 * m.reader.room(), m.largest) : m.reader.room();
}

const LoadReport& TextInParts::report() const {
    return making_->reader.report();
}

void TextInParts::decideEncoding() {
    Making& m = *making_;
    if (m.choice == Encoding::Auto) {
        const EarlyDetection early = detectFromBeginning(m.arrived());
        m.encoding = early.encoding;
        m.tentative = !early.decided;
    } else {
        m.encoding = m.choice;
    }
    if (*m.encoding != Encoding::GB2312) {
        m.conversion = std::make_unique<ConversionInBlocks>(*m.encoding, KeepCharacters::Own);
        // No character of these encodings makes more than two bytes a
        // byte; a file that grows as it is read has some room to spare.
        m.room = std::make_shared<GrowingRoom>(
            static_cast<std::size_t>(std::min(2 * m.reader.room() + m.spare, m.largest + 1)));
    }
}

void TextInParts::checkPurity(bool whole) {
    Making& m = *making_;
    if (m.tentative && !m.purity.impure) {
        m.purity = PureUntil(m.arrived(), m.purity.until, whole);
    }
}

void TextInParts::convertArrived(bool whole) {
    Making& m = *making_;
    if (!m.conversion || m.cut) {
        return;
    }
    // A block a thread at a time, each piece moved into the room as it is
    // made: beside the bytes as read and the text, a conversion holds one
    // round. The first part, a page's worth, on this thread alone.
    const std::span<const std::uint8_t> arrived = m.arrived();
    const auto left = static_cast<std::int64_t>(arrived.size() - m.conversion->converted());
    const int threads =
        m.conversion->converted() == 0
            ? 1
            : static_cast<int>(std::clamp<std::int64_t>(left / LeastPiece, 1, ConversionThreads()));
    const ConversionInBlocks::PieceRoom intoRoom = [this](std::size_t total) {
        return roomFor(total);
    };
    std::size_t upTo = m.conversion->converted();
    do {
        // A last round less than half a round comes with the one before.
        const std::size_t round = ConversionBlock * static_cast<std::size_t>(threads);
        upTo = arrived.size() - upTo < round * 3 / 2 ? arrived.size() : upTo + round;
        const bool last = whole && upTo == arrived.size();
        m.conversion->advanceInPieces(arrived.first(upTo), last, threads, intoRoom);
        // What was made on this thread, or where the room could not take it.
        takeMade(m.conversion->conversion().bytes);
        // The bytes as read are not kept beside the text: those converted go
        // back to the system (the file is read again for another encoding),
        // but for a margin before the next byte to convert, where a
        // character's end is told from the bytes before it; a few megabytes
        // at a time, and what is left at the end, since each time is a call
        // to the system that the other threads feel.
        const auto release = static_cast<std::int64_t>(m.conversion->converted()) - ReleaseMargin;
        if (!m.tentative && (release >= m.released + ReleaseStep || (last && release > 0))) {
            m.reader.releaseBefore(release);
            m.released = release;
        }
    } while (upTo < arrived.size() && !m.cut);
}

std::uint8_t* TextInParts::roomFor(std::size_t total) {
    // A text that reaches the most a text may hold is cut by takeMade.
    if (making_->room->size() + total > static_cast<std::size_t>(making_->largest)) {
        return nullptr;
    }
    return extendRoom(total);
}

std::uint8_t* TextInParts::extendRoom(std::size_t count) {
    Making& m = *making_;
    if (m.room->size() + count > m.room->capacity()) {
        moveToLargerRoom(m.room->size() + count);
    }
    return m.room->extend(count);
}

void TextInParts::takeMade(std::string& made) {
    Making& m = *making_;
    if (m.cut) {
        made.clear();
        return;
    }
    const auto room = static_cast<std::size_t>(m.largest) - m.room->size();
    if (made.size() > room) {
        made.resize(CutAtCharacter(made, room));
        m.cut = true;
    }
    std::memcpy(extendRoom(made.size()), made.data(), made.size());
    made.clear();
}

void TextInParts::moveToLargerRoom(std::size_t needed) {
    // The file grew past the room made for it: the text moves, and the parts
    // from now on hand over the new room, while the window still holds the
    // old one, whose bytes no longer change, until it takes the next part.
    Making& m = *making_;
    const auto most = static_cast<std::size_t>(m.largest + 1);
    auto larger = std::make_shared<GrowingRoom>(
        std::min(most, std::max(2 * needed, needed + static_cast<std::size_t>(m.spare))));
    larger->append(m.room->data(), m.room->size());
    m.room = std::move(larger);
}

ArrivedPart TextInParts::part(std::vector<std::int32_t> lines, bool whole) {
    Making& m = *making_;
    ArrivedPart part;
    part.lines = std::move(lines);
    part.whole = whole;
    part.how.encoding = *m.encoding;
    Document& text = part.text;
    if (!m.how.plain()) {
        text.Typeset = m.typeset.layout();
    }
    if (!m.room) {
        text.TextBuffer = m.reader.bytes();
        text.TextSize = m.reader.size();
        return part;
    }
    if (whole) {
        m.room->trim();
    }
    text.TextBuffer = std::shared_ptr<std::uint8_t[]>(m.room, m.room->data());
    text.TextSize = m.textSize();
    // Only their count: the bytes as read went back to the system as they
    // were converted.
    text.AsReadSize = m.reader.size();
    const Conversion& counts = m.conversion->conversion();
    part.how = ConvertedBy(*m.encoding, counts, m.cut);
    if (counts.own.size() != (m.own ? m.own->size() : 0)) {
        m.own = std::make_shared<const std::vector<char32_t>>(counts.own);
    }
    text.OwnCharacters = m.own;
    return part;
}

void TextInParts::cancelWhen(const std::atomic<bool>& cancel) {
    making_->cancel = &cancel;
}

bool TextInParts::readPart() {
    Making& m = *making_;
    std::int64_t most = m.nextPart;
    // A last part less than half the one before comes with it.
    const std::int64_t left = m.reader.room() - m.reader.size();
    if (m.reader.size() > 0 && left - most < most / 2) {
        most = std::max(most, left);
    }
    const auto started = std::chrono::steady_clock::now();
    const std::int32_t before = m.reader.size();
    m.reader.readAtOnce(most, m.cancel, PartReaders);
    const bool more = readPiecewise(most - (m.reader.size() - before));
    const auto took = std::max(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now() - started),
                               std::chrono::microseconds{1});
    const std::int64_t pace = (m.reader.size() - before) * PartTime.count() / took.count();
    m.nextPart = std::clamp(pace, SmallestPart, LargestPart);
    return more;
}

bool TextInParts::readPiecewise(std::int64_t most) {
    Making& m = *making_;
    bool more = true;
    // At least one read, which tells the end of a file read to its size.
    std::int64_t left = most;
    do {
        if (m.cancel != nullptr && m.cancel->load()) {
            throw Cancelled{};
        }
        more = m.reader.readMore(std::min(left, ReadPiece));
        left -= ReadPiece;
    } while (more && left > 0);
    return more;
}

ArrivedPart TextInParts::next() {
    Making& m = *making_;
    if (whole_) {
        return part({}, true);
    }
    bool more = readPart();
    // A conversion cut to the most a text may hold ends there; the rest of
    // the file is still read, for another encoding.
    while (more && m.cut) {
        more = readPiecewise(LargestPart);
    }
    const bool whole = m.reader.whole();
    if (!m.encoding) {
        decideEncoding();
    }
    checkPurity(whole);
    if (whole && m.tentative && m.purity.impure) {
        if (const Encoding told = askDetector(m.arrived()); told != Encoding::GB2312) {
            return convertAgain(told);
        }
    }
    convertArrived(whole);
    std::vector<std::int32_t> lines;
    m.layOutArrived(whole, lines);
    whole_ = whole;
    return part(std::move(lines), whole);
}

ArrivedPart TextInParts::convertAgain(Encoding told) {
    // The text is made again in the encoding the detector names, as detect()
    // would have named it for the whole text.
    Making& m = *making_;
    m.tentative = false;
    m.encoding.reset();
    m.choice = told;
    decideEncoding();
    convertArrived(true);
    m.layOutAfresh();
    std::vector<std::int32_t> lines;
    m.layOutArrived(true, lines);
    whole_ = true;
    ArrivedPart again = part(std::move(lines), true);
    again.replaces = true;
    return again;
}

ArrivedPart TextInParts::endAfterFailure() {
    Making& m = *making_;
    if (!m.encoding) {
        decideEncoding();
    }
    convertArrived(true);
    std::vector<std::int32_t> lines;
    m.layOutArrived(true, lines);
    whole_ = true;
    return part(std::move(lines), true);
}

} // namespace tessavue::encoding
