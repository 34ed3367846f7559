// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs of 32-bit pixels, written a row at a time. The page is filled and its
// text cells copied on every scroll step; a loop of single pixels is several
// times slower than these.
#include <QRgb>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>

namespace tessavue::pixel_rows {

// Sets `count` pixels from `row` to `value`: the C library's wmemset where
// its wide characters are 32-bit (it is tuned for the processor at hand),
// else pixel by pixel.
inline void fill(QRgb* row, std::size_t count, QRgb value) {
    if constexpr (sizeof(wchar_t) == sizeof(QRgb)) {
        std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(value), count);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            row[i] = value;
        }
    }
}

// Copies `count` pixels from `from` to `to`, four at a time with the
// compilers' vector types, which a call of memcpy per short row is not.
inline void copy(QRgb* to, const QRgb* from, int count) {
    typedef std::uint32_t Pixels4 __attribute__((vector_size(16)));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Pixels4 pixels;
        std::memcpy(&pixels, from + i, sizeof pixels);
        std::memcpy(to + i, &pixels, sizeof pixels);
    }
    for (; i < count; ++i) {
        to[i] = from[i];
    }
}

} // namespace tessavue::pixel_rows
