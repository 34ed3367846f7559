// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/symbol_placement.h"

#include "mkfont/placement.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tessavue::mkfont {
namespace {

struct RuleOf {
    std::uint16_t pair;
    SymbolRule rule;
};

constexpr std::array<RuleOf, 27> Rules = {{
    {0xA1A2, SymbolRule::LowerLeft}, {0xA1A3, SymbolRule::LowerLeft},
    {0xA3AC, SymbolRule::LowerLeft}, {0xA3BA, SymbolRule::LeftHalf},
    {0xA3BB, SymbolRule::LeftHalf},  {0xA3A1, SymbolRule::LeftHalf},
    {0xA3BF, SymbolRule::LeftHalf},  {0xA1B0, SymbolRule::Opening},
    {0xA1AE, SymbolRule::Opening},   {0xA1B6, SymbolRule::Opening},
    {0xA1B4, SymbolRule::Opening},   {0xA1B8, SymbolRule::Opening},
    {0xA1BA, SymbolRule::Opening},   {0xA1BE, SymbolRule::Opening},
    {0xA1B2, SymbolRule::Opening},   {0xA3A8, SymbolRule::Opening},
    {0xA1B1, SymbolRule::Closing},   {0xA1AF, SymbolRule::Closing},
    {0xA1B7, SymbolRule::Closing},   {0xA1B5, SymbolRule::Closing},
    {0xA1B9, SymbolRule::Closing},   {0xA1BB, SymbolRule::Closing},
    {0xA1BF, SymbolRule::Closing},   {0xA1B3, SymbolRule::Closing},
    {0xA3A9, SymbolRule::Closing},   {0xA1AD, SymbolRule::Ellipsis},
    {0xA1AA, SymbolRule::Dash},
}};

// A cell of size x size pixels, row y's pixel x at bit size - 1 - x. The
// rules below are drawn for 16 pixels; at other sizes every measure is
// scaled (at()).
struct Cell {
    int size = 16;
    std::array<std::uint32_t, 32> rows{};

    std::uint32_t& row(int y) { return rows[static_cast<std::size_t>(y)]; }
    std::uint32_t row(int y) const { return rows[static_cast<std::size_t>(y)]; }
    bool inkAt(int x, int y) const { return (row(y) >> (size - 1 - x) & 1U) != 0; }
    std::uint32_t all() const { return size == 32 ? ~0U : (1U << size) - 1; }
    // A measure of the 16-pixel cell at this size.
    int at(int pixels16) const { return pixels16 * size / 16; }
};

struct Box {
    int left = 32;
    int right = -1;
    int top = 32;
    int bottom = -1;
    bool empty() const { return right < left; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

Box inkBox(const Cell& cell) {
    Box box;
    for (int y = 0; y < cell.size; ++y) {
        for (int x = 0; x < cell.size; ++x) {
            if (cell.inkAt(x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

// The cell moved dx pixels right and dy down; the caller keeps the ink in.
Cell moved(const Cell& cell, int dx, int dy) {
    Cell out{cell.size, {}};
    for (int y = 0; y < cell.size; ++y) {
        const int from = y - dy;
        if (from < 0 || from >= cell.size) {
            continue;
        }
        const std::uint32_t row = cell.row(from);
        out.row(y) = (dx >= 0 ? row >> dx : row << -dx) & cell.all();
    }
    return out;
}

// A shift that keeps the whole box inside the cell.
int keptIn(const Cell& cell, int shift, int low, int high) {
    return std::clamp(shift, -low, cell.size - 1 - high);
}

Cell cellOf(const Glyph& record) {
    Cell cell{record.side(), {}};
    for (int y = 0; y < cell.size; ++y) {
        for (int x = 0; x < cell.size; ++x) {
            if (record.inkAt(x, y)) {
                cell.row(y) |= 1U << (cell.size - 1 - x);
            }
        }
    }
    return cell;
}

Glyph recordOf(const Cell& cell) {
    Glyph record(cell.size);
    for (int y = 0; y < cell.size; ++y) {
        for (int x = 0; x < cell.size; ++x) {
            if (cell.inkAt(x, y)) {
                record.setInk(x, y);
            }
        }
    }
    return record;
}

// The full-width form of a Latin sign, the one a GB2312 font draws in a
// whole cell; 0 when it has none.
char32_t fullWidthForm(char32_t code) {
    if (code >= 0x21 && code <= 0x7E) {
        return 0xFF00 + (code - 0x20);
    }
    switch (code) {
    case 0xA2:
        return 0xFFE0;
    case 0xA3:
        return 0xFFE1;
    case 0xAC:
        return 0xFFE2;
    case 0xAF:
        return 0xFFE3;
    case 0xA6:
        return 0xFFE4;
    case 0xA5:
        return 0xFFE5;
    default:
        return 0;
    }
}

// GB2312's signs that fonts file under either of two code points: the
// system's GB2312 mapping gives the first, GB18030's the second.
constexpr std::array<std::pair<char32_t, char32_t>, 4> OtherCodePoints = {{
    {0x2015, 0x2014}, // ―, —
    {0x30FB, 0x00B7}, // ・, ·
    {0x301C, 0xFF5E}, // 〜, ～
    {0x2016, 0x2225}, // ‖, ∥
}};

// The code point the font draws `code` under.
char32_t inFont(char32_t code, const SourceFont& font) {
    if (font.contains(code)) {
        return code;
    }
    for (const auto& [one, other] : OtherCodePoints) {
        if ((code == one || code == other) && font.contains(code == one ? other : one)) {
            return code == one ? other : one;
        }
    }
    return code;
}

// The glyph a symbol starts from: its own when it is full-width, else the
// full-width form's where the font has one, else its own half-width one.
const SourceGlyph* startingGlyph(char32_t code, const SourceFont& font, char32_t& drawn) {
    code = inFont(code, font);
    const auto own = font.find(code);
    drawn = code;
    if (own != font.end() && !own->second.half()) {
        return &own->second;
    }
    if (const char32_t wide = fullWidthForm(code); wide != 0) {
        if (const auto form = font.find(wide); form != font.end() && !form->second.half()) {
            drawn = wide;
            return &form->second;
        }
    }
    if (own != font.end()) {
        return &own->second;
    }
    // A font of Latin alone draws a full-width sign by its half-width one.
    char32_t half = 0;
    for (char32_t narrow = 0x21; narrow <= 0xFF && half == 0; ++narrow) {
        half = fullWidthForm(narrow) == code ? narrow : 0;
    }
    if (const auto narrow = font.find(half); half != 0 && narrow != font.end()) {
        drawn = half;
        return &narrow->second;
    }
    return nullptr;
}

Cell lowerLeft(const Cell& cell, const Box& box) {
    const int half = cell.size / 2;
    const int dx = keptIn(cell, (half - box.width()) / 2 - box.left, box.left, box.right);
    const int dy = box.top < half ? keptIn(cell, half - box.top, box.top, box.bottom) : 0;
    return moved(cell, dx, dy);
}

Cell leftHalf(const Cell& cell, const Box& box) {
    const int half = cell.size / 2;
    return moved(cell, keptIn(cell, (half - box.width()) / 2 - box.left, box.left, box.right), 0);
}

// The middle of the ink at x >= 9 (opening) or x <= 6 (closing), at 16
// pixels: moved to a pixel from the edge when it is not there already.
Cell opening(const Cell& cell, const Box& box) {
    if (box.left + box.right >= cell.at(18)) {
        return cell;
    }
    return moved(cell, keptIn(cell, cell.size - 1 - cell.at(1) - box.right, box.left, box.right),
                 0);
}

Cell closing(const Cell& cell, const Box& box) {
    if (box.left + box.right <= cell.at(12)) {
        return cell;
    }
    return moved(cell, keptIn(cell, cell.at(1) - box.left, box.left, box.right), 0);
}

Cell centred(const Cell& cell, const Box& box) {
    // Twice the middle against twice the cell's middle, size - 1.
    const int dx = (cell.size - 1 - (box.left + box.right)) / 2;
    return moved(cell, keptIn(cell, dx, box.left, box.right), 0);
}

// Three of the font's dots a third of the cell apart (at 16 pixels from
// x = 2, 7 and 12: the steps between them, 5, and on to the next cell's
// first, 6, differ by one pixel). At mid height.
Cell ellipsis(const Cell& cell, const Box& box) {
    // The first dot: the columns of ink from the left edge of the ink.
    int dotWidth = 0;
    while (box.left + dotWidth <= box.right) {
        bool ink = false;
        for (int y = box.top; y <= box.bottom; ++y) {
            ink = ink || cell.inkAt(box.left + dotWidth, y);
        }
        if (!ink) {
            break;
        }
        ++dotWidth;
    }
    dotWidth = std::min(dotWidth, cell.at(4));
    const int top = std::clamp(cell.size / 2 - (box.height() + 1) / 2, cell.at(5), cell.at(10));
    const int bottom = std::min(top + box.height() - 1, cell.at(10));
    const std::uint32_t dotBits = ((1U << dotWidth) - 1) << (cell.size - dotWidth);
    const int step = cell.size / 3;
    Cell out{cell.size, {}};
    for (int y = top; y <= bottom; ++y) {
        const int from = box.top + (y - top);
        const std::uint32_t source = (cell.row(from) << box.left) & cell.all();
        const std::uint32_t dot = source & dotBits;
        for (int i = 0; i < 3; ++i) {
            out.row(y) |= dot >> (cell.at(2) + i * step);
        }
    }
    return out;
}

// The font's dash rows, drawn across all the columns at mid height.
Cell dash(const Cell& cell, const Box& box) {
    const int thickness = std::min(box.height(), cell.at(6));
    int top = box.top;
    if (top < cell.at(5) || top + thickness - 1 > cell.at(10)) {
        top = cell.size / 2 - (thickness + 1) / 2;
    }
    Cell out{cell.size, {}};
    for (int y = top; y < top + thickness; ++y) {
        out.row(y) = cell.all();
    }
    return out;
}

} // namespace

SymbolRule symbolRule(BytePair pair) {
    const auto key = static_cast<std::uint16_t>(pair.first << 8 | pair.second);
    for (const RuleOf& rule : Rules) {
        if (rule.pair == key) {
            return rule.rule;
        }
    }
    const bool latin = pair.first == 0xA3 && ((pair.second >= 0xB0 && pair.second <= 0xB9) ||
                                              (pair.second >= 0xC1 && pair.second <= 0xDA) ||
                                              (pair.second >= 0xE1 && pair.second <= 0xFA));
    return latin ? SymbolRule::Centred : SymbolRule::AsDrawn;
}

namespace {

// The half-width Latin sign of a full-width form; 0 for any other.
char32_t halfWidthForm(char32_t code) {
    return code >= 0xFF01 && code <= 0xFF5E ? code - 0xFEE0 : 0;
}

// Whether the ink can be moved into the quarter or half that the rule asks
// for without cutting it.
bool fitsRule(SymbolRule rule, const Box& box, int size) {
    switch (rule) {
    case SymbolRule::LowerLeft:
        return box.width() <= size / 2 && box.height() <= size / 2;
    case SymbolRule::LeftHalf:
        return box.width() <= size / 2;
    default:
        return true;
    }
}

} // namespace

std::optional<Glyph> placeSymbol(BytePair pair, char32_t code, const SourceFont& font) {
    char32_t drawn = code;
    const SourceGlyph* glyph = startingGlyph(code, font, drawn);
    if (glyph == nullptr) {
        return std::nullopt;
    }
    // A half-width glyph first goes where its kind puts it; the rules then
    // move its ink as a whole.
    Cell cell = cellOf(placeGlyph(drawn, *glyph));
    Box box = inkBox(cell);
    if (box.empty()) {
        return recordOf(cell);
    }
    const SymbolRule rule = symbolRule(pair);
    // A full-width sign drawn too wide for its half (Unifont's ？) is set
    // from its half-width form instead, which is never scaled either.
    if (!fitsRule(rule, box, cell.size)) {
        const char32_t half = halfWidthForm(drawn);
        if (const auto narrow = font.find(half); half != 0 && narrow != font.end()) {
            const Cell other = cellOf(placeGlyph(half, narrow->second));
            if (const Box otherBox = inkBox(other);
                !otherBox.empty() && fitsRule(rule, otherBox, cell.size)) {
                cell = other;
                box = otherBox;
            }
        }
    }
    switch (rule) {
    case SymbolRule::LowerLeft:
        return recordOf(lowerLeft(cell, box));
    case SymbolRule::LeftHalf:
        return recordOf(leftHalf(cell, box));
    case SymbolRule::Opening:
        return recordOf(opening(cell, box));
    case SymbolRule::Closing:
        return recordOf(closing(cell, box));
    case SymbolRule::Ellipsis:
        return recordOf(ellipsis(cell, box));
    case SymbolRule::Dash:
        return recordOf(dash(cell, box));
    case SymbolRule::Centred:
        return recordOf(centred(cell, box));
    case SymbolRule::AsDrawn:
        break;
    }
    return recordOf(cell);
}

} // namespace tessavue::mkfont
