// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>
#include <QtGlobal>
#include <cstdint>

namespace tessavue {

// Paints `count` rows of a glyph onto sixteen whole columns from `line`, the
// next row `stride` pixels further on. Each row takes two bytes from `bits`,
// the most significant bit leftmost; set bits become `ink`, clear bits leave
// the pixel as it was.
void blendGlyphRows(QRgb* line, qsizetype stride, const std::uint8_t* bits, int count, QRgb ink);

} // namespace tessavue
