// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyph_rows.h"

#include <cstring>

namespace tessavue {

namespace {

// For each byte, its eight bits as whole-pixel masks, leftmost bit first: a
// glyph row is then painted by masking, eight pixels at a time, with no
// branch per bit. The page's rows need their glyph bits as pixels of the
// page's own format, so the masks are made here.
struct ByteMasks {
    alignas(32) QRgb masks[256][8];
};

constexpr ByteMasks byteMasks = [] {
    ByteMasks table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned bit = 0; bit < 8; ++bit) {
            table.masks[byte][bit] = (byte & (0x80U >> bit)) != 0 ? 0xFFFFFFFFU : 0U;
        }
    }
    return table;
}();

typedef QRgb Pixels8 __attribute__((vector_size(32)));

} // namespace

// A page is repainted on every scroll step and glyphs are most of its cost:
// where the processor has AVX2, eight pixels go in one step.
#if defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
void blendGlyphRows(QRgb* line, qsizetype stride, const std::uint8_t* bits, int rowBytes, int count,
                    QRgb ink) {
    const Pixels8 inks = {ink, ink, ink, ink, ink, ink, ink, ink};
    for (int row = 0; row < count; ++row, line += stride, bits += rowBytes) {
        for (int part = 0; part < rowBytes; ++part) {
            Pixels8 pixels;
            Pixels8 mask;
            std::memcpy(&pixels, line + 8 * part, sizeof pixels);
            std::memcpy(&mask, byteMasks.masks[bits[part]], sizeof mask);
            pixels = (pixels & ~mask) | (inks & mask);
            std::memcpy(line + 8 * part, &pixels, sizeof pixels);
        }
    }
}

} // namespace tessavue
