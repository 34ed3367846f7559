// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/typeset.h"

#include "base/gb2312_bytes.h"
#include "base/run_time_error.h"
#include "text/chapter_rules.h"
#include "text/high_runs.h"
#include "text/layout.h"
#include "text/run_in_pieces.h"
#include "text/typeset_marks.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <new>
#include <string_view>
#include <thread>

// Typesetting walks a paragraph a character at a time, as the reader sees
// it: its blanks before a line end take no room, a break dropped inside a
// paragraph none, and where a line is full it ends before the character
// that does not fit, or earlier, as the rules of Chinese typesetting say.
// A mark that may not open a line takes the character before it down with
// it (rather than hanging past the line's end), so no line is ever wider
// than the page it was laid out for. Every line a paragraph starts with is
// where a paragraph starts, so a text cut at a paragraph that follows one
// lays out as one pass does: the pieces of a long text, and the parts of a
// text that arrives.

namespace tessavue {
namespace {

using namespace typeset;

constexpr std::uint8_t LineFeed = 0x0A;

// A character as the layout takes it: its bytes, the room it takes and its
// class.
struct Char {
    std::int32_t length;
    std::int32_t cells;
    std::uint8_t cls;
};

inline Char charAt(const std::uint8_t* text, std::int32_t size, std::int32_t pos) {
    const std::uint8_t b = text[pos];
    if (!gb2312::leadsPair(b)) {
        return {1, b == 0x0D ? 0 : 1, ClassOfByte(b)};
    }
    if (pos + 1 >= size) {
        return {1, 0, Blank}; // a lead that ends the text draws nothing
    }
    return {2, 2, ClassOfPair(b, text[pos + 1])};
}

// The end of the blank line at `pos` (past its LF, or `to`), or -1 when the
// line holds a character that is not blank.
std::int32_t blankLineEnd(const std::uint8_t* text, std::int32_t size, std::int32_t pos,
                          std::int32_t to) {
    while (pos < to) {
        if (text[pos] == LineFeed) {
            return pos + 1;
        }
        const Char c = charAt(text, size, pos);
        if ((c.cls & Blank) == 0) {
            return -1;
        }
        pos += c.length;
    }
    return to;
}

// Where a line before the LF at `lf` would start: after the LF before it,
// read back at most this far (a longer line is not one of a hard wrap).
constexpr std::int32_t LongestWrappedLine = 4096;
// A heading is short: a line read this far tells whether it is one (its
// characters and leading blanks, all pairs, and a CR).
constexpr std::int32_t HeadingReach = 2 * (HeadingChars + LeadingBlanks) + 2;
// How much shorter than the wrap width a wrapped line may be (a pair that
// did not fit, a mark kept with its character), and how much longer.
constexpr std::int32_t WrapShortBy = 4;
constexpr std::int32_t WrapLongBy = 2;

bool isBlankByte(std::uint8_t b) {
    return b == 0x20 || b == 0x09 || b == 0x0D;
}

// The end of the line [start, end) without its trailing blanks.
std::int32_t contentEnd(const std::uint8_t* text, std::int32_t start, std::int32_t end) {
    for (;;) {
        if (end > start && isBlankByte(text[end - 1])) {
            --end;
        } else if (end - 2 >= start && text[end - 2] == 0xA1 && text[end - 1] == 0xA1 &&
                   startsCharacter(text, start, end - 2)) {
            end -= 2;
        } else {
            return end;
        }
    }
}

// The class of the character that ends at `end`, one of [start, end).
std::uint8_t classBefore(const std::uint8_t* text, std::int32_t start, std::int32_t end) {
    if (end - 2 >= start && gb2312::leadsPair(text[end - 2]) &&
        startsCharacter(text, start, end - 2)) {
        return ClassOfPair(text[end - 2], text[end - 1]);
    }
    return ClassOfByte(text[end - 1]);
}

bool endsSentence(const std::uint8_t* text, std::int32_t start, std::int32_t end) {
    const std::uint8_t last = classBefore(text, start, end);
    if ((last & EndsSentence) != 0) {
        return true;
    }
    if ((last & Closes) == 0) {
        return false;
    }
    const std::int32_t before = end - (end - 2 >= start && startsCharacter(text, start, end - 2) &&
                                               gb2312::leadsPair(text[end - 2])
                                           ? 2
                                           : 1);
    return before > start && (classBefore(text, start, before) & EndsSentence) != 0;
}

bool isHeading(const std::uint8_t* text, std::int32_t start, std::int32_t end, HeadingMemo* memo) {
    // The line after one break is the line before the next: asked twice
    // in a row, it is told once.
    if (memo != nullptr && memo->start == start) {
        return memo->heading;
    }
    // The line's end read from each side may differ (a line longer than the
    // reach); a line that long is no heading either way.
    const bool heading = MatchHeading(std::string_view(reinterpret_cast<const char*>(text + start),
                                                       static_cast<std::size_t>(end - start)))
                             .has_value();
    if (memo != nullptr) {
        *memo = {start, heading};
    }
    return heading;
}

// Where the line that holds `pos` starts: after the LF before it, read back
// at most LongestWrappedLine bytes (a line longer than that is never
// joined, and starts, for the rule, where the reading stopped).
std::int32_t lineStartBefore(const std::uint8_t* text, std::int32_t pos) {
    const std::int32_t reach = std::max(0, pos - LongestWrappedLine);
    const auto* before = static_cast<const std::uint8_t*>(
        memrchr(text + reach, '\n', static_cast<std::size_t>(pos - reach)));
    return before == nullptr ? reach : static_cast<std::int32_t>(before - text) + 1;
}

// JoinedBreak for the line [start, lf), its start known.
bool joinedAfter(const std::uint8_t* text, std::int32_t size, std::int32_t start, std::int32_t lf,
                 std::int32_t wrapWidth, HeadingMemo* memo) {
    const std::int32_t next = lf + 1;
    if (wrapWidth <= 0 || next >= size || lf - start >= LongestWrappedLine) {
        return false;
    }
    const std::uint8_t after = text[next];
    if (after == LineFeed || isBlankByte(after) ||
        (after == 0xA1 && next + 1 < size && text[next + 1] == 0xA1)) {
        return false;
    }
    const std::int32_t end = contentEnd(text, start, lf);
    if (end - start < wrapWidth - WrapShortBy || end - start > wrapWidth + WrapLongBy) {
        return false;
    }
    if (endsSentence(text, start, end) || isHeading(text, start, end, memo)) {
        return false;
    }
    const std::int32_t limit = std::min(size, next + HeadingReach);
    const void* nextEnd = std::memchr(text + next, '\n', static_cast<std::size_t>(limit - next));
    const auto nextLineEnd =
        nextEnd == nullptr
            ? limit
            : static_cast<std::int32_t>(static_cast<const std::uint8_t*>(nextEnd) - text);
    return !isHeading(text, next, nextLineEnd, memo);
}

// What a table of line starts needs: one more start.
struct VectorTable {
    std::vector<std::int32_t>& lines;
    void append(std::int32_t start) { lines.push_back(start); }
};

// A piece's stretch of the table's room, as the classic layout's pieces
// have; each on a cache line of its own, as the threads count their lines
// side by side.
struct alignas(64) Stretch {
    std::int32_t* entries;
    std::size_t count = 0;
    void append(std::int32_t start) { entries[count++] = start; }
};

// A character placed on the line being made.
struct Placed {
    std::int32_t pos;
    std::uint8_t cls;
    bool blankBefore;
};
// The characters that may be taken down to the next line with one that
// may not start it, and the last ones placed that are kept for that.
constexpr int MostCarried = 6;
constexpr int Kept = 8;
static_assert(MostCarried + 1 < Kept);
// Whether runs of pairs are taken at once (lineEndInPairs, pairsToSkip):
// the tests turn it off to hold them equal to the walk.
std::atomic<bool> shortcuts{true};

// A run of pairs is skipped only this far short of a line's end, so that
// the characters a break may carry down are placed one by one.
constexpr std::int32_t SkipMargin = 2 * Kept;

template <class Table> class Setter {
public:
    Setter(const std::uint8_t* text, std::int32_t size, std::int32_t width,
           const TypesetLayout& layout, Table& table)
        : text_(text), size_(size), width_(width), layout_(layout), table_(table) {}

    // Lays out the lines that start in [from, to): `from` starts the text or
    // a paragraph that follows one.
    void piece(std::int32_t from, std::int32_t to) {
        const int blanks = layout_.options.blankLines;
        bool anyLine = false;
        // The text's first line, when blank lines that show as none open it.
        std::int32_t first = -1;
        std::int32_t p = from;
        while (p < to) {
            std::int32_t end = blankLineEnd(text_, size_, p, to);
            if (end < 0) {
                p = paragraph(first >= 0 ? first : p, p, to);
                first = -1;
                anyLine = true;
            } else if (blanks < 0) {
                table_.append(p);
                anyLine = true;
                p = end;
            } else {
                const std::int32_t run = p;
                for (p = end; p < to && (end = blankLineEnd(text_, size_, p, to)) >= 0;) {
                    p = end;
                }
                if (!anyLine) {
                    first = first >= 0 ? first : run;
                } else if (p < to && blanks == 1) {
                    table_.append(run);
                }
            }
        }
        if (!anyLine && first >= 0) {
            table_.append(first);
        }
    }

private:
    // Whether the LF at `lf`, ending the line from `source`, is dropped.
    bool joined(std::int32_t source, std::int32_t lf) const {
        return layout_.options.joinLines &&
               joinedAfter(text_, size_, source, lf, layout_.wrapWidth, &headings_);
    }

    // Lays out the paragraph at `p`, its first line starting at
    // `lineStart`; returns where the next one starts.
    std::int32_t paragraph(std::int32_t lineStart, std::int32_t p, std::int32_t to) {
        table_.append(lineStart);
        // Where the line of the file being walked starts.
        std::int32_t source = p;
        std::int32_t col = 0;
        if (layout_.options.indent >= 0) {
            // The file's own indent gives way to the chosen one.
            while (p < to && text_[p] != LineFeed) {
                const Char c = charAt(text_, size_, p);
                if ((c.cls & Blank) == 0) {
                    break;
                }
                p += c.length;
            }
            col = layout_.indentCells;
        }
        std::array<Placed, Kept> placed{};
        int count = 0;
        std::int32_t pending = 0;
        bool blank = false;
        std::int32_t lastBreak = -1;
        while (p < to) {
            if (pending == 0 && !blank && shortcuts.load(std::memory_order_relaxed)) {
                if (const std::int32_t next = lineEndInPairs(p, col, to); next > 0) {
                    table_.append(next);
                    p = next;
                    col = 0;
                    count = 0;
                    lastBreak = -1;
                    continue;
                }
                if (const std::int32_t run = pairsToSkip(p, col, to); run > 0) {
                    // The last pairs of the run kept as the walk keeps them.
                    const int pairs = run / 2;
                    for (int k = std::max(0, pairs - Kept); k < pairs; ++k) {
                        const std::int32_t at = p + 2 * k;
                        placed[(count + k) % Kept] = {at, ClassOfPair(text_[at], text_[at + 1]),
                                                      false};
                    }
                    p += run;
                    col += run;
                    count += pairs;
                    lastBreak = p;
                    continue;
                }
            }
            if (text_[p] == LineFeed) {
                if (!joined(source, p)) {
                    return p + 1;
                }
                source = ++p;
                pending = 0;
                continue;
            }
            const Char c = charAt(text_, size_, p);
            if ((c.cls & Blank) != 0) {
                pending += c.cells;
                blank = true;
                p += c.length;
                continue;
            }
            if (count == 0 && pending > 0 && col + pending + c.cells > width_) {
                // The file's own indent fills the line: the line holds it
                // alone, and the paragraph's first character opens the next.
                table_.append(p);
                col = 0;
                pending = 0;
                blank = false;
                continue;
            }
            if (count == 0 || col + pending + c.cells <= width_) {
                if (blank && count > 0) {
                    lastBreak = p;
                }
                col += pending + c.cells;
                placed[count % Kept] = {p, c.cls, blank};
                ++count;
                pending = 0;
                blank = false;
                if (c.length == 2) {
                    lastBreak = p + 2;
                }
                p += c.length;
                continue;
            }
            p = breakBefore(p, c.cls, blank, placed, count, lastBreak);
            if (p < source) {
                // Carried back over a dropped break, into the line before.
                source = lineStartBefore(text_, p);
            }
            table_.append(p);
            col = 0;
            count = 0;
            pending = 0;
            blank = false;
            lastBreak = -1;
        }
        return to;
    }

    // The first byte below 0x80 at or after `p`, found again only when `p`
    // has left the stretch it was found for: a break may take `p` back.
    void findLowByte(std::int32_t p, std::int32_t to) {
        if (p < lowFrom_ || p > lowAt_) {
            lowFrom_ = p;
            lowAt_ = lowByteFrom(text_, p, to);
        }
    }

    // The next two bytes A1 A1 at or after `p` (a full-width blank, or the
    // end of one pair and the start of the next), found again only once `p`
    // has left the stretch it was found for.
    void findFullWidthBlank(std::int32_t p, std::int32_t to) {
        const auto search = [this](std::int32_t from, std::int32_t end) {
            const void* found =
                memmem(text_ + from, static_cast<std::size_t>(end - from), "\xA1\xA1", 2);
            return found == nullptr
                       ? end
                       : static_cast<std::int32_t>(static_cast<const std::uint8_t*>(found) - text_);
        };
        if (p > blankAt_) {
            blankAt_ = search(p, to);
        } else if (p < blankFrom_) {
            // Back a little, after a break: only the bytes before the
            // stretch already searched are read.
            const std::int32_t end = std::min(to, blankFrom_ + 1);
            if (const std::int32_t found = search(p, end); found + 1 < end) {
                blankAt_ = found;
            }
        } else {
            return;
        }
        blankFrom_ = p;
    }

    // How many bytes from `p` are pairs, none a full-width blank at their
    // end, that lie well inside the line's room: they are placed as they
    // are, with nothing to decide. Only the characters near where a line
    // is full, and blanks before a line's end, take a decision; a Chinese
    // text is mostly such runs.
    std::int32_t pairsToSkip(std::int32_t p, std::int32_t col, std::int32_t to) {
        const std::int32_t room = width_ - col - SkipMargin;
        if (room < 2) {
            return 0;
        }
        findLowByte(p, to);
        // Up to the first full-width blank: the walk takes blanks its own
        // way.
        findFullWidthBlank(p, to);
        return std::min({room, lowAt_ - p, blankAt_ - p}) & ~1;
    }

    // Where the next line starts when the line is full inside a run of
    // pairs that starts well before its end, none a blank near it: told
    // from the pairs before the first that does not fit, as breakBefore
    // tells it; 0 elsewhere, for the line to be walked.
    std::int32_t lineEndInPairs(std::int32_t p, std::int32_t col, std::int32_t to) {
        const std::int32_t fitting = (width_ - col) / 2;
        if (fitting <= MostCarried) {
            return 0;
        }
        findLowByte(p, to);
        const std::int32_t over = p + 2 * fitting;
        if (over + 2 > lowAt_) {
            return 0;
        }
        const std::int32_t nearest = over - 2 * (MostCarried + 1);
        for (std::int32_t at = nearest; at <= over; at += 2) {
            if (text_[at] == 0xA1 && text_[at + 1] == 0xA1) {
                return 0;
            }
        }
        if (!layout_.options.chineseBreaking) {
            return over;
        }
        for (std::int32_t at = over; at > nearest; at -= 2) {
            const std::uint8_t before = ClassOfPair(text_[at - 2], text_[at - 1]);
            const std::uint8_t after = ClassOfPair(text_[at], text_[at + 1]);
            if ((after & NoStart) == 0 && (before & NoEnd) == 0) {
                return at;
            }
        }
        return over;
    }

    // Where the next line starts when the character at `p` does not fit,
    // after `count` characters placed (the last of them kept).
    std::int32_t breakBefore(std::int32_t p, std::uint8_t cls, bool blank,
                             const std::array<Placed, Kept>& kept, int count,
                             std::int32_t lastBreak) const {
        const auto placedAt = [&kept](int i) { return kept[i % Kept]; };
        const bool chinese = layout_.options.chineseBreaking;
        if (blank && !(chinese && (cls & NoStart) != 0)) {
            return p; // after the blanks
        }
        const Placed last = placedAt(count - 1);
        if (!blank && (last.cls & Word) != 0 && (cls & Word) != 0) {
            // A word goes down whole, to the line's last blank or pair.
            return lastBreak >= 0 ? lastBreak : p;
        }
        if (!chinese) {
            return p;
        }
        // Before the j-th character placed (the count-th is the one at p),
        // as near the end as the marks allow.
        for (int j = count; j >= 1 && j >= count - MostCarried; --j) {
            const Placed before = placedAt(j - 1);
            const Placed after = j == count ? Placed{p, cls, blank} : placedAt(j);
            if ((after.cls & NoStart) == 0 && (after.blankBefore || (before.cls & NoEnd) == 0)) {
                return after.pos;
            }
        }
        return p;
    }

    const std::uint8_t* text_;
    std::int32_t size_;
    std::int32_t width_;
    const TypesetLayout& layout_;
    Table& table_;
    // The first byte below 0x80 from lowFrom_ on, as last looked for.
    std::int32_t lowFrom_ = 0;
    std::int32_t lowAt_ = -1;
    // The next A1 A1 from blankFrom_ on, likewise.
    std::int32_t blankFrom_ = 0;
    std::int32_t blankAt_ = -1;
    mutable HeadingMemo headings_;
};

// Whether the text may be cut just after the LF at `lf`: a paragraph, not
// blank, starts there after a line that is not blank either.
bool cutsAfter(const std::uint8_t* text, std::int32_t size, std::int32_t lf,
               const TypesetLayout& layout) {
    // The line before ends, but for a CR, with a character that is not
    // blank.
    const std::int32_t end = lf >= 1 && text[lf - 1] == 0x0D ? lf - 1 : lf;
    if (end < 2 || lf + 1 >= size || isBlankByte(text[end - 1]) || text[end - 1] == LineFeed ||
        (text[end - 2] == 0xA1 && text[end - 1] == 0xA1)) {
        return false;
    }
    if (!startsCharacter(text, 0, lf) || blankLineEnd(text, size, lf + 1, size) >= 0) {
        return false;
    }
    return !(layout.options.joinLines && JoinedBreak(text, size, lf, layout.wrapWidth));
}

// The first cut at or after `from` and before `before`; `before` when none.
std::int32_t cutFrom(const std::uint8_t* text, std::int32_t size, std::int32_t from,
                     std::int32_t before, const TypesetLayout& layout) {
    for (std::int32_t p = from; p < before;) {
        const void* found = std::memchr(text + p, '\n', static_cast<std::size_t>(before - p));
        if (found == nullptr) {
            break;
        }
        const auto lf = static_cast<std::int32_t>(static_cast<const std::uint8_t*>(found) - text);
        if (cutsAfter(text, size, lf, layout)) {
            return lf + 1;
        }
        p = lf + 1;
    }
    return before;
}

// Texts below this many bytes a piece are typeset on one thread.
constexpr std::int32_t BytesAPiece = 1 << 20;
constexpr int PiecesACore = 4;

void typesetInPieces(const std::uint8_t* text, std::int32_t size, std::int32_t width,
                     const TypesetLayout& layout, LineList& table) {
    // More pieces than cores, each thread taking the next piece left: a
    // core the system gives to something else for a while slows one piece,
    // not the whole.
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    const auto pieces = static_cast<int>(
        std::min<std::int64_t>(PiecesACore * std::int64_t{cores}, std::max(1, size / BytesAPiece)));
    std::vector<std::int32_t> cuts{0};
    for (int i = 1; i < pieces; ++i) {
        const auto target = static_cast<std::int32_t>(std::int64_t{size} * i / pieces);
        const std::int32_t cut = cutFrom(text, size, std::max(target, cuts.back()), size, layout);
        if (cut >= size) {
            break;
        }
        cuts.push_back(cut);
    }
    cuts.push_back(size);
    const std::size_t count = cuts.size() - 1;
    std::int32_t* room = table.spreadRoom(static_cast<std::size_t>(size));
    std::vector<Stretch> lines;
    for (std::size_t i = 0; i < count; ++i) {
        lines.push_back({room + cuts[i]});
    }
    RunInPieces(count, cores, [&](std::size_t i) {
        Setter<Stretch>(text, size, width, layout, lines[i]).piece(cuts[i], cuts[i + 1]);
    });
    std::vector<std::pair<std::size_t, std::size_t>> stretches;
    for (std::size_t i = 0; i < count; ++i) {
        stretches.emplace_back(static_cast<std::size_t>(cuts[i]), lines[i].count);
    }
    table.joinSpread(stretches);
}

TypesetLayout layoutFor(const std::uint8_t* text, std::int32_t size, std::int32_t width,
                        const Typesetting& how) {
    TypesetLayout layout{how, how.joinLines ? FindWrapWidth(text, size) : 0, 0};
    if (how.indent > 0) {
        layout.indentCells = std::clamp(2 * how.indent, 0, std::max(0, (width - 2) & ~1));
    }
    return layout;
}

} // namespace

std::int32_t FindWrapWidth(const std::uint8_t* text, std::int32_t size) {
    // Lines of this many bytes or more are long; longer than Widest, they
    // are no hard wrap's.
    constexpr std::int32_t Shortest = 16;
    constexpr std::int32_t Widest = 512;
    std::array<std::int32_t, Widest + 2> lengths{};
    const std::int32_t sample = std::min(size, WrapSample);
    for (std::int32_t start = 0; start < sample;) {
        const void* found =
            std::memchr(text + start, '\n', static_cast<std::size_t>(sample - start));
        if (found == nullptr) {
            break; // a line the sample cuts, or the last, tells nothing sure
        }
        const auto lf = static_cast<std::int32_t>(static_cast<const std::uint8_t*>(found) - text);
        ++lengths[static_cast<std::size_t>(
            std::min(contentEnd(text, start, lf) - start, Widest + 1))];
        start = lf + 1;
    }
    // The width most lines come to, give or take what a wrap leaves short;
    // of two widths as many lines come to, the longer (the shorter are
    // the ends of paragraphs).
    std::int32_t width = 0;
    std::int32_t most = 0;
    for (std::int32_t length = Shortest; length <= Widest; ++length) {
        const std::int32_t near = lengths[length] + lengths[length - 1] + lengths[length - 2];
        if (near >= most && near > 0) {
            most = near;
            width = length;
        }
    }
    while (width > Shortest && lengths[static_cast<std::size_t>(width)] == 0) {
        --width;
    }
    std::int32_t longLines = 0;
    std::int32_t longer = 0;
    for (std::int32_t length = std::max(Shortest, width / 2); length <= Widest + 1; ++length) {
        longLines += lengths[static_cast<std::size_t>(length)];
        longer += length > width + WrapLongBy ? lengths[static_cast<std::size_t>(length)] : 0;
    }
    const bool wrapped = most >= 3 && 2 * most >= longLines && 20 * longer <= longLines;
    return wrapped ? width : 0;
}

bool JoinedBreak(const std::uint8_t* text, std::int32_t size, std::int32_t lf,
                 std::int32_t wrapWidth, HeadingMemo* memo) {
    if (wrapWidth <= 0 || lf + 1 >= size) {
        return false;
    }
    return joinedAfter(text, size, lineStartBefore(text, lf), lf, wrapWidth, memo);
}

void UseTypesetShortcuts(bool use) {
    shortcuts = use;
}

void TypesetLines(Document& doc, std::int16_t NumC_Line, const Typesetting& how) {
    if (how.plain()) {
        sort_lines(doc, NumC_Line);
        return;
    }
    doc.discardLines();
    if (NumC_Line <= 0 && doc.TextSize > 0) {
        throw RunTimeError(errors::ListIndexOutOfBounds);
    }
    const std::uint8_t* text = doc.TextBuffer.get();
    const TypesetLayout layout = layoutFor(text, doc.TextSize, NumC_Line, how);
    try {
        if (doc.LineTable.limited()) {
            Setter<LineList>(text, doc.TextSize, NumC_Line, layout, doc.LineTable)
                .piece(0, doc.TextSize);
        } else if (doc.TextSize > 0) {
            typesetInPieces(text, doc.TextSize, NumC_Line, layout, doc.LineTable);
        }
    } catch (const std::bad_alloc&) {
        doc.discardLines();
        throw RunTimeError(errors::OutOfMemory);
    } catch (...) {
        doc.discardLines();
        throw;
    }
    doc.Typeset = layout;
}

void TypesetInParts::advance(const std::uint8_t* text, std::int32_t arrived, bool whole,
                             std::vector<std::int32_t>& lines) {
    if (done_) {
        return;
    }
    if (width_ <= 0 && arrived > 0) {
        throw RunTimeError(errors::ListIndexOutOfBounds);
    }
    if (!known_) {
        // The wrap width is found from the same beginning as in the whole
        // text.
        if (how_.joinLines && !whole && arrived < WrapSample) {
            return;
        }
        layout_ = layoutFor(text, arrived, width_, how_);
        known_ = true;
    }
    VectorTable table{lines};
    Setter<VectorTable> setter(text, arrived, width_, layout_, table);
    if (whole) {
        setter.piece(next_, arrived);
        next_ = arrived;
        done_ = true;
        return;
    }
    // A cut well before the end of what has come: what decides the lines
    // before it (the line after a break, read to tell a heading) has come.
    const std::int64_t before = std::int64_t{arrived} - 2 * std::int64_t{width_} - 2 * HeadingReach;
    std::int32_t cut = next_;
    for (std::int32_t from = next_; from < before;) {
        const std::int32_t found =
            cutFrom(text, arrived, from, static_cast<std::int32_t>(before), layout_);
        if (found >= before) {
            break;
        }
        cut = found;
        from = found;
    }
    if (cut > next_) {
        setter.piece(next_, cut);
        next_ = cut;
    }
}

ShownLine::ShownLine(const Document& doc, std::int32_t start, std::int32_t end)
    : doc_(doc), pos_(start), end_(end), hiddenUntil_(start) {
    const TypesetLayout& layout = doc.Typeset;
    if (layout.plain() || layout.options.indent < 0) {
        return;
    }
    const std::uint8_t* text = doc.TextBuffer.get();
    const bool opensParagraph =
        start == 0 || (text[start - 1] == LineFeed && startsCharacter(text, 0, start - 1) &&
                       !(layout.options.joinLines &&
                         JoinedBreak(text, doc.TextSize, start - 1, layout.wrapWidth)));
    if (!opensParagraph) {
        return;
    }
    std::int32_t p = start;
    while (p < end) {
        const Char c = charAt(text, doc.TextSize, p);
        if (text[p] != LineFeed && (c.cls & Blank) == 0) {
            break;
        }
        p += c.length;
    }
    hiddenUntil_ = p;
    indent_ = p < end ? layout.indentCells / 2 : 0;
}

bool ShownLine::next(ShownChar& c) {
    if (pos_ >= end_) {
        return false;
    }
    const std::uint8_t* text = doc_.TextBuffer.get();
    const Char at = charAt(text, doc_.TextSize, pos_);
    c.pos = pos_;
    c.length = at.length;
    c.shown = true;
    if (!doc_.Typeset.plain()) {
        if (pos_ < hiddenUntil_ || text[pos_] == LineFeed || at.cells == 0) {
            c.shown = false;
        } else if ((at.cls & Blank) != 0) {
            if (pos_ >= runEnd_) {
                std::int32_t p = pos_;
                while (p < end_ && text[p] != LineFeed &&
                       (charAt(text, doc_.TextSize, p).cls & Blank) != 0) {
                    p += charAt(text, doc_.TextSize, p).length;
                }
                runEnd_ = p;
                runHidden_ = p >= end_ || text[p] == LineFeed;
            }
            c.shown = !runHidden_;
        }
    }
    pos_ += at.length;
    return true;
}

} // namespace tessavue
