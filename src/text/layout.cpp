// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/layout.h"

#include "base/gb2312_bytes.h"
#include "base/run_time_error.h"
#include "text/high_runs.h"
#include "text/layout_window.h"
#include "text/run_in_pieces.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <thread>
#include <vector>

// How the layout is read. nextLineStepwise is the rule: a line takes bytes
// one at a time until it is full, a pair always whole, an LF ending it, a cut
// word carried over. Every other path is a shortcut to the same line start,
// which the tests hold equal to the rule on tables of texts at every width
// and on every scan the processor may have; each relies on one fact:
// - nextLineAtWidth: a byte below 0x80 always ends a character, so the
//   parity of the run of high bytes just before the width tells the
//   character boundaries there; the window's bits tell that run, the spaces
//   and an LF inside the line.
// - nextLineOfPairs: a line from a character's start that holds no byte
//   below 0x80 is pairs only, so it ends at the width rounded up to a pair;
//   the next low byte, found once, says so for every line before it.
// - nextLineReadingBack: the same facts read from the text where the window
//   does not reach (a line wider than it, a run of pairs longer than it).
// - endAtLineFeed: an LF ends a line only where a character starts, which
//   the run before it tells.
// - breakFromBits and lastBreakBefore: a cut word goes back to the line's
//   last space or pair, the nearest one at or before the width.
// - layOutInPieces: an LF that stands alone (not completing a pair) always
//   ends its line, so pieces cut after such LFs lay out as one pass does.
// The window's helpers are in layout_window.h, the runs' in high_runs.h.

namespace tessavue {
namespace {

// How far before the end of the bytes it is given the layout of a line is
// sure to be the whole text's: a line decided at its width reads width + 2
// bytes from its start, and near the end of what it is given the pass ends
// by rules of its own. A text may be cut into pieces, or its lines handed
// over, only before this margin.
std::int64_t settledBefore(std::int64_t size, std::int32_t width) {
    return size - 2 * std::int64_t{width} - 256;
}

// Bytes that may not be cut apart at the end of a full line: the letters and
// the six punctuation bytes between the capitals and the small letters.
constexpr bool isWordByte(std::uint8_t b) {
    return b >= 0x41 && b <= 0x7A;
}

// The bytes of the text and the working values that outlive a line.
struct Pass {
    const std::uint8_t* text;
    std::int32_t size;
    std::int32_t width;
    std::uint8_t b = 0;         // the byte taken last
    std::int32_t lineFeed = -1; // the next LF, once found
    std::int32_t lowByte = -1;  // a byte below 0x80 with only pairs before it, once found
    Window inLine = ~Window{0}; // the bits of a line's window that lie inside it
};

// Lays out the line starting at `pos` byte by byte. Returns the start of the
// next line, or nothing when the pass has ended: it ends as soon as pos
// reaches TextSize - 1, tested after every byte taken, so the text's last byte
// is never examined.
std::optional<std::int32_t> nextLineStepwise(Pass& pass, std::int32_t pos) {
    const std::int32_t last = pass.size - 1;
    std::int32_t col = 0;
    std::int32_t breakCol = -1;
    for (;;) {
        if (col >= pass.width) {
            // Full after a single-byte character: carry the cut word over
            // when the line holds a break point.
            if (isWordByte(pass.b) && isWordByte(pass.text[pos]) && breakCol > 0) {
                pos -= col - breakCol;
            }
            return pos;
        }
        const std::uint8_t b = pass.text[pos];
        pass.b = b;
        ++pos;
        ++col;
        if (pos >= last) {
            return std::nullopt;
        }
        if (gb2312::leadsPair(b)) {
            // The next byte, whatever it is, completes the pair.
            ++pos;
            ++col;
            breakCol = col;
            if (pos >= last) {
                return std::nullopt;
            }
            if (col >= pass.width) {
                return pos;
            }
        } else if (b == 0x20) {
            breakCol = col;
        } else if (b == 0x0A) {
            return pos;
        }
    }
}

// The first LF at or after `from`; the text's size when there is none.
std::int32_t lineFeedFrom(const Pass& pass, std::int32_t from) {
    const void* found =
        std::memchr(pass.text + from, '\n', static_cast<std::size_t>(pass.size - from));
    return found == nullptr
               ? pass.size
               : static_cast<std::int32_t>(static_cast<const std::uint8_t*>(found) - pass.text);
}

// The end of the line at `start` when an LF before `limit` ends it: one
// that does not complete a pair. Told only once the LF lies inside the
// line, so that reading back from it stops at the line's start.
[[gnu::noinline]] std::optional<std::int32_t> endAtLineFeed(Pass& pass, std::int32_t start,
                                                            std::int32_t limit) {
    while (pass.lineFeed < limit) {
        if (startsCharacter(pass.text, start, pass.lineFeed)) {
            return pass.lineFeed + 1;
        }
        pass.lineFeed = lineFeedFrom(pass, pass.lineFeed + 1);
    }
    return std::nullopt;
}

// Where the line that is full in the middle of a word ends: just after its
// last space or pair, or at `limit` when it has neither. The byte before
// `limit` stands alone.
std::int32_t lastBreakBefore(const Pass& pass, std::int32_t start, std::int32_t limit) {
    for (std::int32_t at = limit - 2; at >= start; --at) {
        const std::uint8_t b = pass.text[at];
        if (b == 0x20) {
            return at + 1; // after a space, or after the pair it completes
        }
        if (gb2312::leadsPair(b)) {
            // The end of a pair, or a lead whose pair the next byte completes.
            return startsCharacter(pass.text, start, at) ? at + 2 : at + 1;
        }
    }
    return limit;
}

// The line at `start` decided without its window: ended by an LF, or else
// from the bytes before its width read backwards (see high_runs.h).
[[gnu::noinline]] std::int32_t nextLineReadingBack(Pass& pass, std::int32_t start) {
    const std::int32_t limit = start + pass.width;
    if (pass.lineFeed < start) {
        pass.lineFeed = lineFeedFrom(pass, start);
    }
    if (pass.lineFeed < limit) {
        if (const std::optional<std::int32_t> end = endAtLineFeed(pass, start, limit)) {
            return *end;
        }
    }
    const std::int32_t run = highRunBefore(pass.text, start, limit);
    if (run % 2 != 0) {
        return limit + 1; // a pair across the width is taken whole
    }
    if (run > 0 || !startsCharacter(pass.text, start, limit - 1)) {
        return limit; // full right after a pair
    }
    if (!isWordByte(pass.text[limit - 1]) || !isWordByte(pass.text[limit])) {
        return limit;
    }
    return lastBreakBefore(pass, start, limit);
}

// The end of a line full in the middle of a word, from the window before
// its width (`high`, as in nextLineAtWidth); read further back only when
// the window does not tell.
[[gnu::noinline]] std::int32_t breakFromBits(const Pass& pass, std::int32_t start,
                                             std::int32_t limit, Window high) {
    const Window spaces = spaceBitsBefore(pass.text, limit) & pass.inLine;
    const Window marks = (spaces | high) & (~Window{0} >> 1);
    if (marks == 0) {
        return pass.width <= WindowBytes ? limit : lastBreakBefore(pass, start, limit);
    }
    const int bit = 63 - __builtin_clzll(marks);
    const std::int32_t at = limit - WindowBytes + bit;
    if (((spaces >> bit) & 1) != 0) {
        return at + 1;
    }
    const int run = leadingOnes(high << (63 - bit));
    if (run == bit + 1) {
        return startsCharacter(pass.text, start, at) ? at + 2 : at + 1;
    }
    return run % 2 != 0 ? at + 2 : at + 1;
}

// A line whose window holds nothing below 0x80: the first such byte at or
// after the line's start, found once for all the lines before it, tells
// whether the whole line is pairs. Otherwise the line goes on as any other;
// the byte found may be the LF that ends it.
[[gnu::noinline]] std::int32_t nextLineOfPairs(Pass& pass, std::int32_t start) {
    const std::int32_t limit = start + pass.width;
    pass.lowByte = lowByteFrom(pass.text, start, pass.size);
    if (pass.lowByte >= limit) {
        return limit + pass.width % 2;
    }
    return nextLineReadingBack(pass, start);
}

// The next line, decided from the window of bytes before the width and the
// next LF, found once for all the lines before it. Laid out byte by byte, a
// line costs a mispredicted branch at nearly every change between Chinese
// characters, words and spaces; here most lines take none. Only for lines
// that cannot reach the end of the text, with WindowBytes <= start + width.
[[gnu::always_inline]] inline std::int32_t nextLineAtWidth(Pass& pass, std::int32_t start) {
    const std::int32_t limit = start + pass.width;
    if (pass.lowByte >= limit) {
        // Pairs only, from a character's start: the width rounded up to
        // whole pairs.
        return limit + pass.width % 2;
    }
    // Bytes before the line count as low: the line starts a character.
    const Window high = highBitsBefore(pass.text, limit) & pass.inLine;
    if ((high | Window{1} << 63) == ~Window{0}) {
        return nextLineOfPairs(pass, start);
    }
    if (pass.lineFeed < start) {
        pass.lineFeed = lineFeedFrom(pass, start);
    }
    if (pass.lineFeed < limit) {
        // An LF in the window ends the line when the run before it, read
        // from the window, is even.
        const int at = pass.lineFeed - (limit - WindowBytes);
        if (at > 0) {
            const int run = leadingOnes(high << (WindowBytes - at));
            if (run < at && run % 2 == 0) {
                return pass.lineFeed + 1;
            }
        }
        if (const std::optional<std::int32_t> end = endAtLineFeed(pass, start, limit)) {
            return *end;
        }
    }
    // The run of bytes of 0x80 or above that ends at the width, and the one
    // that ends a byte earlier: their parity tells the character
    // boundaries there.
    const int run = leadingOnes(high);
    const int before = leadingOnes(high << 1);
    const bool single = (run | (before & 1)) == 0; // the last byte stands alone
    // Tested together, not one after the other: each alone is as likely
    // as not.
    const unsigned inWord = unsigned{single} & unsigned{isWordByte(pass.text[limit - 1])} &
                            unsigned{isWordByte(pass.text[limit])};
    if (inWord != 0) {
        return breakFromBits(pass, start, limit, high);
    }
    // After a lead, the pair across the width is taken whole.
    return limit + (run & 1);
}

// Lays out the lines that start in [from, to); `from` is a line start. The
// last line may run past `to` only when `to` is the end of the text.
template <class Table> void layOut(Pass& pass, Table& table, std::int32_t from, std::int32_t to) {
    // A line decided at its width takes at most width + 1 bytes and reads
    // the byte after them; it must stay clear of the text's last byte,
    // where the pass ends by rules of its own.
    const std::int64_t lastWidthStart = std::int64_t{pass.size} - pass.width - 2;
    const std::int32_t firstWidthStart = WindowBytes - pass.width;
    pass.lineFeed = -1;
    pass.lowByte = -1;
    // Only a width from 1 on is laid out from the window.
    pass.inLine = pass.width < 1 || pass.width >= WindowBytes
                      ? ~Window{0}
                      : ~Window{0} << (WindowBytes - pass.width);
    // Starts gather in a batch of the pass's own before they go to the
    // table: stores into the table could be to any of its counts, so each
    // would have them read again.
    std::array<std::int32_t, 256> batch;
    std::size_t held = 0;
    std::int32_t pos = from;
    while (pos < to) {
        batch[held++] = pos;
        if (held == batch.size()) {
            table.appendRun(batch.data(), held);
            held = 0;
        }
        if (pass.width >= 1 && pos >= firstWidthStart && pos < lastWidthStart) {
            pos = nextLineAtWidth(pass, pos);
            continue;
        }
        const std::optional<std::int32_t> next = nextLineStepwise(pass, pos);
        if (!next) {
            break;
        }
        pos = *next;
    }
    table.appendRun(batch.data(), held);
}

// Where the text can be cut into pieces that lay out alone: just after an LF
// that is a character of its own, since such an LF always ends its line and
// nothing of a line reaches into the next. An LF is its own character when
// the bytes of 0x80 or above right before it are even in number: the byte
// before them, below 0x80, ends a character, so they pair up among
// themselves. Cuts stay well before the end of the text, where the pass
// ends by rules of its own. Returns `size` when no such LF follows.
std::int32_t pieceEndAfter(const Pass& pass, std::int32_t from) {
    const std::int64_t lastCut = settledBefore(pass.size, pass.width);
    for (std::int32_t p = from; p < lastCut;) {
        const void* lf = std::memchr(pass.text + p, '\n', static_cast<std::size_t>(lastCut - p));
        if (lf == nullptr) {
            break;
        }
        const auto q = static_cast<std::int32_t>(static_cast<const std::uint8_t*>(lf) - pass.text);
        if (startsCharacter(pass.text, 0, q)) {
            return q + 1;
        }
        p = q + 1;
    }
    return pass.size;
}

// A piece's stretch of the table's room: its lines start at distinct bytes
// of the piece, so a stretch as long as the piece always holds them.
struct Stretch {
    std::int32_t* entries;
    std::size_t count = 0;
    void appendRun(const std::int32_t* run, std::size_t added) {
        std::memcpy(entries + count, run, added * sizeof(std::int32_t));
        count += added;
    }
};

// The lines of a text without the line limit, its pieces laid out side by
// side on as many threads (or one), each straight into its stretch of the
// table's room, which starts at the piece's first byte, then moved together
// in order: no list of a piece's own is copied into the table, so the lines
// take their room once.
void layOutInPieces(Pass& pass, LineList& table, int pieces) {
    std::vector<std::int32_t> cuts{0};
    for (int i = 1; i < pieces; ++i) {
        const auto target = static_cast<std::int32_t>(std::int64_t{pass.size} * i / pieces);
        const std::int32_t cut = pieceEndAfter(pass, std::max(target, cuts.back()));
        if (cut >= pass.size) {
            break;
        }
        cuts.push_back(cut);
    }
    cuts.push_back(pass.size);
    const std::size_t count = cuts.size() - 1;
    std::int32_t* room = table.spreadRoom(static_cast<std::size_t>(pass.size));
    std::vector<Stretch> lines;
    for (std::size_t i = 0; i < count; ++i) {
        lines.push_back({room + cuts[i]});
    }
    RunInPieces(count, count, [&](std::size_t i) {
        Pass own = pass;
        layOut(own, lines[i], cuts[i], cuts[i + 1]);
    });
    std::vector<std::pair<std::size_t, std::size_t>> stretches;
    for (std::size_t i = 0; i < count; ++i) {
        stretches.emplace_back(static_cast<std::size_t>(cuts[i]), lines[i].count);
    }
    table.joinSpread(stretches);
}

// Texts below this many bytes a piece are laid out on one thread: starting
// threads would cost more than it gains.
constexpr std::int32_t BytesAPiece = 1 << 20;

int piecesFor(std::int32_t size) {
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    return static_cast<int>(std::min<std::int64_t>(cores, std::max(1, size / BytesAPiece)));
}

} // namespace

void sort_lines(Document& doc, std::int16_t NumC_Line) {
    sort_lines(doc, NumC_Line, doc.LineTable.limited() ? 1 : piecesFor(doc.TextSize));
}

void ForEachLineStart(const Document& doc, std::int16_t NumC_Line,
                      const std::function<void(const std::int32_t*, std::size_t)>& take) {
    if (NumC_Line <= 0 && doc.TextSize > 0) {
        throw RunTimeError(errors::ListIndexOutOfBounds);
    }
    struct Handing {
        const std::function<void(const std::int32_t*, std::size_t)>& take;
        void appendRun(const std::int32_t* run, std::size_t count) { take(run, count); }
    } handing{take};
    Pass pass{doc.TextBuffer.get(), doc.TextSize, NumC_Line};
    layOut(pass, handing, 0, pass.size);
}

void sort_lines(Document& doc, std::int16_t NumC_Line, int pieces) {
    doc.discardLines();
    if (!doc.LineTable.limited() && NumC_Line <= 0 && doc.TextSize > 0) {
        throw RunTimeError(errors::ListIndexOutOfBounds);
    }
    Pass pass{doc.TextBuffer.get(), doc.TextSize, NumC_Line};
    try {
        // Without the limit even one piece is laid out into the table's
        // room at once, which never grows by doubling.
        if (!doc.LineTable.limited() && NumC_Line > 0 && doc.TextSize > 0) {
            layOutInPieces(pass, doc.LineTable, pieces);
        } else {
            layOut(pass, doc.LineTable, 0, pass.size);
        }
    } catch (const std::bad_alloc&) {
        doc.discardLines();
        throw RunTimeError(errors::OutOfMemory);
    } catch (...) {
        doc.discardLines();
        throw;
    }
}

void LayoutInParts::advance(const std::uint8_t* text, std::int32_t arrived, bool whole,
                            std::vector<std::int32_t>& lines) {
    if (done_) {
        return;
    }
    if (width_ <= 0 && arrived > 0) {
        throw RunTimeError(errors::ListIndexOutOfBounds);
    }
    // The lines kept start well before the end of what has come.
    const std::int64_t decidedBefore = settledBefore(arrived, width_);
    if (!whole && decidedBefore <= next_) {
        return;
    }
    // The rest laid out from the first line not yet handed over, as a text
    // of its own: a line start is where the whole text's layout would be.
    Document rest;
    rest.TextBuffer = std::shared_ptr<std::uint8_t[]>(std::shared_ptr<std::uint8_t[]>(),
                                                      const_cast<std::uint8_t*>(text) + next_);
    rest.TextSize = arrived - next_;
    rest.LineTable.setLimited(false);
    sort_lines(rest, width_);
    // The lines that start before what is decided, moved by where the rest
    // starts, all at once.
    const std::int32_t* const starts = rest.LineTable.data();
    const std::int32_t* const end = starts + rest.LineCount();
    const std::int32_t* const last =
        whole ? end : std::lower_bound(starts, end, decidedBefore - next_);
    const auto taken = static_cast<std::int32_t>(last - starts);
    const std::size_t before = lines.size();
    lines.resize(before + static_cast<std::size_t>(taken));
    std::transform(starts, last, lines.begin() + static_cast<std::ptrdiff_t>(before),
                   [from = next_](std::int32_t start) { return from + start; });
    const std::int32_t count = rest.LineCount();
    if (whole) {
        done_ = true;
        next_ = arrived;
        return;
    }
    // The first line left is decided too: the line before it is.
    if (taken < count) {
        next_ += rest.LineTable.at(taken);
    }
}

} // namespace tessavue
