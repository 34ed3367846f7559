// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/placement.h"

#include <algorithm>
#include <array>

namespace tessavue::mkfont {
namespace {

// Box drawing and block elements join their neighbours: a half-width one is
// spread over the whole cell, so that its lines run on into the next cell
// as GB2312's full-width row A9 means them to. Column c goes to column
// 2c + 1 (a vertical stroke stays one pixel wide), the gap between two
// columns of one horizontal run is filled, and a run that reaches the
// glyph's edge reaches the cell's.
bool joinsNeighbours(char32_t code) {
    return code >= 0x2500 && code <= 0x259F;
}

std::uint32_t spread(std::uint32_t row, int size) {
    const int half = size / 2;
    const auto set = [row, size](int column) { return (row >> (size - 1 - column) & 1) != 0; };
    const auto fill = [size](std::uint32_t& bits, int from, int to) {
        for (int column = from; column <= to; ++column) {
            bits |= 1U << (size - 1 - column);
        }
    };
    std::uint32_t wide = 0;
    for (int column = 0; column < half; ++column) {
        if (!set(column)) {
            continue;
        }
        fill(wide, 2 * column + 1, 2 * column + 1);
        if (column + 1 < half && set(column + 1)) {
            fill(wide, 2 * column + 1, 2 * column + 3);
        }
        if (column == 0) {
            fill(wide, 0, 1);
        }
        if (column == half - 1) {
            fill(wide, size - 1, size - 1);
        }
    }
    return wide;
}

} // namespace

Glyph placeGlyph(char32_t code, const SourceGlyph& glyph) {
    const int size = glyph.size;
    const bool half = glyph.half();
    const bool widen = half && joinsNeighbours(code);
    const int shift = half && !widen ? HalfWidthShift(code, size) : 0;
    Glyph record(size);
    for (int y = 0; y < size; ++y) {
        const std::uint32_t row = glyph.rows[static_cast<std::size_t>(y)];
        const std::uint32_t bits = widen ? spread(row, size) : row >> shift;
        for (int x = 0; x < size; ++x) {
            if ((bits >> (size - 1 - x) & 1U) != 0) {
                record.setInk(x, y);
            }
        }
    }
    return record;
}

} // namespace tessavue::mkfont
