// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_fixture.h"

namespace tessavue::testing {

Glyph numberedGlyph(int k, int seed) {
    Glyph glyph{};
    // High byte first: record 300 begins 0x01, 0x2C.
    glyph[0] = static_cast<std::uint8_t>(k >> 8);
    glyph[1] = static_cast<std::uint8_t>(k & 0xFF);
    for (std::size_t i = 2; i < static_cast<std::size_t>(glyph.byteCount()); ++i) {
        // The cast keeps the sum modulo 256: k = 10, i = 2, seed = 0 gives 324, stored as 68.
        glyph[i] = static_cast<std::uint8_t>(k * 31 + static_cast<int>(i) * 7 + seed);
    }
    return glyph;
}

std::string glyphFileBytes(int records, int seed, const std::string& extra) {
    std::string bytes;
    // Records count from 1, so record k starts at (k - 1) * byteCount(); with none, only `extra`
    // is returned.
    for (int k = 1; k <= records; ++k) {
        const Glyph glyph = numberedGlyph(k, seed);
        bytes.append(reinterpret_cast<const char*>(glyph.data()),
                     static_cast<std::size_t>(glyph.byteCount()));
    }
    return bytes + extra;
}

} // namespace tessavue::testing
