// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/layout.h"

#include "text/gb2312.h"
#include "text/line_window.h"
#include "text/run_time_error.h"
#include "text/text_masks.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

namespace tessavue {
namespace {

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
    std::uint8_t b = 0; // the byte taken last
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

// The same line decided at once from the masks of its bytes; see
// line_window.h. Only for lines that cannot reach the end of the text.
std::int32_t nextLineFromWindow(const Pass& pass, std::int32_t start, const LineWindow& window) {
    const std::uint8_t* at = pass.text + start;
    const std::int32_t width = pass.width;
    const WindowMask fitting = lowBits(width);
    if ((window.lineFeeds & fitting) != 0) {
        return start + lowestBit(window.lineFeeds) + 1;
    }
    // The first character boundary at or past the width ends the line.
    const int full = lowestBit(~window.secondBytes & ~fitting);
    if (((window.secondBytes >> (full - 1)) & 1) != 0) {
        return start + full; // full right after a pair
    }
    const WindowMask breaks = window.breakPoints & lowBits(full + 1);
    if (isWordByte(at[full - 1]) && isWordByte(at[full]) && breaks != 0) {
        return start + highestBit(breaks);
    }
    return start + full;
}

// Lays out the lines that start in [from, to); `from` is a line start. The
// last line may run past `to` only when `to` is the end of the text.
template <class Table> void layOut(Pass& pass, Table& table, std::int32_t from, std::int32_t to) {
    // A line decided from its window reads LineWindowBytes bytes and takes at
    // most width + 1 of them.
    const bool windowFits = pass.width >= 1 && pass.width <= LineWindowBytes - 2;
    const std::int64_t lastWindowStart = static_cast<std::int64_t>(pass.size) - 1 - LineWindowBytes;
    // Stretches of text classified once, read out line by line.
    constexpr int StretchWords = 256;
    TextMasks masks;
    std::int32_t pos = from;
    while (pos < to) {
        table.append(pos);
        if (windowFits && pos < lastWindowStart) {
            if (!masks.holds(pos)) {
                masks.classify(pass.text, pos, pass.size, StretchWords);
            }
            pos = nextLineFromWindow(pass, pos, masks.window(pos));
            continue;
        }
        const std::optional<std::int32_t> next = nextLineStepwise(pass, pos);
        if (!next) {
            return;
        }
        pos = *next;
    }
}

// Where the text can be cut into pieces that lay out alone: just after an LF
// that is a character of its own, since such an LF always ends its line and
// nothing of a line reaches into the next. An LF is its own character when
// the bytes of 0x80 or above right before it are even in number: the byte
// before them, below 0x80, ends a character, so they pair up among
// themselves. Cuts stay well before the end of the text, where the pass
// ends by rules of its own. Returns `size` when no such LF follows.
std::int32_t pieceEndAfter(const Pass& pass, std::int32_t from) {
    const std::int64_t lastCut = std::int64_t{pass.size} - 2 * LineWindowBytes;
    for (std::int32_t p = from; p < lastCut;) {
        const void* lf = std::memchr(pass.text + p, '\n', static_cast<std::size_t>(lastCut - p));
        if (lf == nullptr) {
            break;
        }
        const auto q = static_cast<std::int32_t>(static_cast<const std::uint8_t*>(lf) - pass.text);
        std::int32_t high = 0;
        while (q - 1 - high >= 0 && gb2312::leadsPair(pass.text[q - 1 - high])) {
            ++high;
        }
        if (high % 2 == 0) {
            return q + 1;
        }
        p = q + 1;
    }
    return pass.size;
}

struct StartList {
    std::vector<std::int32_t> starts;
    void append(std::int32_t start) { starts.push_back(start); }
};

// The lines of a text without the line limit, its pieces laid out side by
// side on as many threads, then joined in order.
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
    std::vector<StartList> lines(count);
    // Room for twice the lines a piece of full lines has, taken at once: a
    // list that grows by doubling would hold three times its lines for a
    // moment, and room never written to takes no memory.
    for (std::size_t i = 0; i < count; ++i) {
        lines[i].starts.reserve(static_cast<std::size_t>(cuts[i + 1] - cuts[i]) /
                                    static_cast<std::size_t>(pass.width) * 2 +
                                64);
    }
    std::vector<std::exception_ptr> failures(count);
    std::vector<std::thread> workers;
    for (std::size_t i = 1; i < count; ++i) {
        workers.emplace_back([&, i] {
            try {
                Pass own = pass;
                layOut(own, lines[i], cuts[i], cuts[i + 1]);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        });
    }
    try {
        layOut(pass, lines[0], cuts[0], cuts[1]);
    } catch (...) {
        failures[0] = std::current_exception();
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    std::size_t total = 0;
    for (const StartList& piece : lines) {
        total += piece.starts.size();
    }
    table.reserve(total);
    for (StartList& piece : lines) {
        table.appendAll(piece.starts);
        std::vector<std::int32_t>().swap(piece.starts);
    }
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

void sort_lines(Document& doc, std::int16_t NumC_Line, int pieces) {
    doc.discardLines();
    if (!doc.LineTable.limited() && NumC_Line <= 0 && doc.TextSize > 0) {
        throw RunTimeError(errors::ListIndexOutOfBounds);
    }
    Pass pass{doc.TextBuffer.get(), doc.TextSize, NumC_Line};
    try {
        if (pieces > 1 && !doc.LineTable.limited() && NumC_Line > 0) {
            layOutInPieces(pass, doc.LineTable, pieces);
        } else {
            layOut(pass, doc.LineTable, 0, pass.size);
        }
    } catch (...) {
        doc.discardLines();
        throw;
    }
    doc.LineCount = doc.LineTable.count();
}

} // namespace tessavue
