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

constexpr int Size = 16;

// A cell of 16 x 16 pixels, row y's pixel x at bit 15 - x.
using Cell = std::array<std::uint16_t, Size>;

struct Box {
    int left = Size;
    int right = -1;
    int top = Size;
    int bottom = -1;
    bool empty() const { return right < left; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

Box inkBox(const Cell& cell) {
    Box box;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            if ((cell[static_cast<std::size_t>(y)] >> (15 - x)) & 1U) {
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
    Cell out{};
    for (int y = 0; y < Size; ++y) {
        const int from = y - dy;
        if (from < 0 || from >= Size) {
            continue;
        }
        const unsigned row = cell[static_cast<std::size_t>(from)];
        out[static_cast<std::size_t>(y)] =
            static_cast<std::uint16_t>(dx >= 0 ? row >> dx : row << -dx);
    }
    return out;
}

// A shift that keeps the whole box inside the cell.
int keptIn(int shift, int low, int high) {
    return std::clamp(shift, -low, Size - 1 - high);
}

Cell cellOf(const Glyph& record) {
    Cell cell{};
    for (std::size_t y = 0; y < Size; ++y) {
        cell[y] = static_cast<std::uint16_t>(record[2 * y] << 8 | record[2 * y + 1]);
    }
    return cell;
}

Glyph recordOf(const Cell& cell) {
    Glyph record{};
    for (std::size_t y = 0; y < Size; ++y) {
        record[2 * y] = static_cast<std::uint8_t>(cell[y] >> 8);
        record[2 * y + 1] = static_cast<std::uint8_t>(cell[y] & 0xFF);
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
    if (own != font.end() && own->second.width > 8) {
        return &own->second;
    }
    if (const char32_t wide = fullWidthForm(code); wide != 0) {
        if (const auto form = font.find(wide); form != font.end() && form->second.width > 8) {
            drawn = wide;
            return &form->second;
        }
    }
    return own != font.end() ? &own->second : nullptr;
}

Cell lowerLeft(const Cell& cell, const Box& box) {
    const int dx = keptIn((8 - box.width()) / 2 - box.left, box.left, box.right);
    const int dy = box.top < 8 ? keptIn(8 - box.top, box.top, box.bottom) : 0;
    return moved(cell, dx, dy);
}

Cell leftHalf(const Cell& cell, const Box& box) {
    return moved(cell, keptIn((8 - box.width()) / 2 - box.left, box.left, box.right), 0);
}

// The middle of the ink at x >= 9 (opening) or x <= 6 (closing): moved to
// a pixel from the edge when it is not there already.
Cell opening(const Cell& cell, const Box& box) {
    if (box.left + box.right >= 18) {
        return cell;
    }
    return moved(cell, keptIn(14 - box.right, box.left, box.right), 0);
}

Cell closing(const Cell& cell, const Box& box) {
    if (box.left + box.right <= 12) {
        return cell;
    }
    return moved(cell, keptIn(1 - box.left, box.left, box.right), 0);
}

Cell centred(const Cell& cell, const Box& box) {
    // Twice the middle against twice the cell's middle, 15.
    const int dx = (15 - (box.left + box.right)) / 2;
    return moved(cell, keptIn(dx, box.left, box.right), 0);
}

// Three of the font's dots, from x = 2, 7 and 12: the steps between them, 5,
// and on to the next cell's first, 6, differ by one pixel. At mid height.
Cell ellipsis(const Cell& cell, const Box& box) {
    // The first dot: the columns of ink from the left edge of the ink.
    int dotWidth = 0;
    while (box.left + dotWidth <= box.right) {
        bool ink = false;
        for (int y = box.top; y <= box.bottom; ++y) {
            ink = ink || ((cell[static_cast<std::size_t>(y)] >> (15 - box.left - dotWidth)) & 1U);
        }
        if (!ink) {
            break;
        }
        ++dotWidth;
    }
    dotWidth = std::min(dotWidth, 4);
    const int top = std::clamp(8 - (box.height() + 1) / 2, 5, 10);
    const int bottom = std::min(top + box.height() - 1, 10);
    const auto dotBits = static_cast<std::uint16_t>(((1U << dotWidth) - 1) << (16 - dotWidth));
    Cell out{};
    for (int y = top; y <= bottom; ++y) {
        const int from = box.top + (y - top);
        const unsigned source = cell[static_cast<std::size_t>(from)] << box.left;
        const auto dot = static_cast<std::uint16_t>(source & dotBits);
        for (const int x : {2, 7, 12}) {
            out[static_cast<std::size_t>(y)] |= static_cast<std::uint16_t>(dot >> x);
        }
    }
    return out;
}

// The font's dash rows, drawn across all 16 columns at mid height.
Cell dash(const Box& box) {
    const int thickness = std::min(box.height(), 6);
    int top = box.top;
    if (top < 5 || top + thickness - 1 > 10) {
        top = 8 - (thickness + 1) / 2;
    }
    Cell out{};
    for (int y = top; y < top + thickness; ++y) {
        out[static_cast<std::size_t>(y)] = 0xFFFF;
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
bool fitsRule(SymbolRule rule, const Box& box) {
    switch (rule) {
    case SymbolRule::LowerLeft:
        return box.width() <= 8 && box.height() <= 8;
    case SymbolRule::LeftHalf:
        return box.width() <= 8;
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
    if (!fitsRule(rule, box)) {
        const char32_t half = halfWidthForm(drawn);
        if (const auto narrow = font.find(half); half != 0 && narrow != font.end()) {
            const Cell other = cellOf(placeGlyph(half, narrow->second));
            if (const Box otherBox = inkBox(other); !otherBox.empty() && fitsRule(rule, otherBox)) {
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
        return recordOf(dash(box));
    case SymbolRule::Centred:
        return recordOf(centred(cell, box));
    case SymbolRule::AsDrawn:
        break;
    }
    return recordOf(cell);
}

} // namespace tessavue::mkfont
