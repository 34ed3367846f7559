// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>
#include <QtGlobal>
#include <cstdint>

namespace tessavue {

// Paints `count` rows of a glyph onto 8 x rowBytes whole columns from
// `line`, the next row `stride` pixels further on. Each row takes rowBytes
// bytes from `bits`, the most significant bit leftmost; set bits become
// `ink`, clear bits leave the pixel as it was.
void blendGlyphRows(QRgb* line, qsizetype stride, const std::uint8_t* bits, int rowBytes, int count,
                    QRgb ink);

} // namespace tessavue
