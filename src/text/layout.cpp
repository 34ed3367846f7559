// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/layout.h"

#include "text/gb2312.h"
#include "text/line_window.h"
#include "text/run_time_error.h"

#include <optional>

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
std::int32_t nextLineFromWindow(const Pass& pass, std::int32_t start) {
    const std::uint8_t* at = pass.text + start;
    const LineWindow window = scanLineWindow(at, pass.width + 2);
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

void layOut(Pass& pass, LineList& table) {
    // A line decided from its window reads LineWindowBytes bytes and takes at
    // most width + 1 of them.
    const bool windowFits = pass.width >= 1 && pass.width <= LineWindowBytes - 2;
    const std::int64_t lastWindowStart = static_cast<std::int64_t>(pass.size) - 1 - LineWindowBytes;
    std::int32_t pos = 0;
    while (pos < pass.size) {
        table.append(pos);
        if (windowFits && pos < lastWindowStart) {
            pos = nextLineFromWindow(pass, pos);
            continue;
        }
        const std::optional<std::int32_t> next = nextLineStepwise(pass, pos);
        if (!next) {
            return;
        }
        pos = *next;
    }
}

} // namespace

void sort_lines(Document& doc, std::int16_t NumC_Line) {
    doc.discardLines();
    if (!doc.LineTable.limited() && NumC_Line <= 0 && doc.TextSize > 0) {
        throw RunTimeError(errors::ListIndexOutOfBounds);
    }
    Pass pass{doc.TextBuffer.get(), doc.TextSize, NumC_Line};
    try {
        layOut(pass, doc.LineTable);
    } catch (...) {
        doc.discardLines();
        throw;
    }
    doc.LineCount = doc.LineTable.count();
}

} // namespace tessavue
