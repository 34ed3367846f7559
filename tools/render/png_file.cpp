// SPDX-License-Identifier: GPL-3.0-or-later
// Pages are written with libpng itself rather than Qt's image writer, which
// stores a palette image with 8 bits a pixel and runs the row filters; a
// page of three colours packed 2 bits a pixel gives zlib a quarter of the
// bytes.
#include "png_file.h"

#include "base/run_time_error.h"
#include "render_errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <png.h>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tessavue::render_cli {
namespace {

struct PngImage {
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colourType = PNG_COLOR_TYPE_RGB;
    std::vector<png_color> palette;
    std::size_t rowBytes = 0;
    std::vector<png_byte> pixels; // height rows of rowBytes
};

int bitsFor(std::size_t colours) {
    return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

constexpr QRgb NoColour = 0xFF000000U; // never a pixel: pixels are masked to RGB

// The index of a pixel among at most four colours, without a branch.
inline unsigned quickIndex(QRgb pixel, const QRgb* four) {
    const QRgb colour = pixel & 0x00FFFFFFU;
    return static_cast<unsigned>(colour == four[1]) |
           static_cast<unsigned>(colour == four[2]) << 1 |
           static_cast<unsigned>(colour == four[3]) * 3U;
}

inline unsigned isAmong(QRgb pixel, const QRgb* four) {
    const QRgb colour = pixel & 0x00FFFFFFU;
    return static_cast<unsigned>(colour == four[0]) | static_cast<unsigned>(colour == four[1]) |
           static_cast<unsigned>(colour == four[2]) | static_cast<unsigned>(colour == four[3]);
}

// The page's colours in the order they first appear, at most 256; nothing
// when it has more. The first four are compared all at once: a page of
// text holds three (paper, ink, the outline).
std::optional<std::vector<QRgb>> coloursOf(const QImage& rgb) {
    std::vector<QRgb> colours;
    QRgb first[4] = {NoColour, NoColour, NoColour, NoColour};
    const int width = rgb.width();
    const int height = rgb.height();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb colour = row[x] & 0x00FFFFFFU;
            if (isAmong(colour, first) != 0) {
                continue;
            }
            if (std::find(colours.begin(), colours.end(), colour) != colours.end()) {
                continue;
            }
            if (colours.size() == 256) {
                return std::nullopt;
            }
            if (colours.size() < 4) {
                first[colours.size()] = colour;
            }
            colours.push_back(colour);
        }
    }
    return colours;
}

// The index of `colour` among `colours`, found without a branch for the
// first four.
png_byte indexOf(QRgb colour, const QRgb* four, const std::vector<QRgb>& colours) {
    if (colours.size() <= 4 || isAmong(colour, four) != 0) {
        return static_cast<png_byte>(quickIndex(colour, four));
    }
    return static_cast<png_byte>(std::find(colours.begin(), colours.end(), colour) -
                                 colours.begin());
}

// One row of a page of at most four colours, 8 / Depth pixels a byte.
// Returns false when a pixel is none of them.
template <int Depth> bool packFew(const QRgb* from, int width, const QRgb* four, png_byte* to) {
    constexpr int PerByte = 8 / Depth;
    unsigned among = 1;
    const int whole = width / PerByte;
    for (int byte = 0; byte < whole; ++byte) {
        unsigned packed = 0;
        for (int i = 0; i < PerByte; ++i) {
            const QRgb pixel = from[byte * PerByte + i];
            packed = packed << Depth | quickIndex(pixel, four);
            among &= isAmong(pixel, four);
        }
        to[byte] = static_cast<png_byte>(packed);
    }
    if (whole * PerByte < width) {
        unsigned packed = 0;
        int bits = 0;
        for (int x = whole * PerByte; x < width; ++x, bits += Depth) {
            packed = packed << Depth | quickIndex(from[x], four);
            among &= isAmong(from[x], four);
        }
        to[whole] = static_cast<png_byte>(packed << (8 - bits));
    }
    return among != 0;
}

#ifdef __SSE2__
// Sixteen pixels of at most four colours as four bytes of 2-bit indices, or
// false when one is none of them.
bool packSixteen(const QRgb* from, const __m128i* colours, png_byte* to) {
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    __m128i among = _mm_set1_epi32(-1);
    __m128i indices[4];
    for (int part = 0; part < 4; ++part) {
        const __m128i pixels =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * part)), rgb);
        const __m128i is0 = _mm_cmpeq_epi32(pixels, colours[0]);
        const __m128i is1 = _mm_cmpeq_epi32(pixels, colours[1]);
        const __m128i is2 = _mm_cmpeq_epi32(pixels, colours[2]);
        const __m128i is3 = _mm_cmpeq_epi32(pixels, colours[3]);
        among = _mm_and_si128(among, _mm_or_si128(_mm_or_si128(is0, is1), _mm_or_si128(is2, is3)));
        indices[part] = _mm_or_si128(_mm_and_si128(is1, _mm_set1_epi32(1)),
                                     _mm_or_si128(_mm_and_si128(is2, _mm_set1_epi32(2)),
                                                  _mm_and_si128(is3, _mm_set1_epi32(3))));
    }
    if (_mm_movemask_epi8(among) != 0xFFFF) {
        return false;
    }
    // One byte a pixel, then four pixels b0..b3 of each 32-bit lane into
    // b0 << 6 | b1 << 4 | b2 << 2 | b3.
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(indices[0], indices[1]),
                                           _mm_packs_epi32(indices[2], indices[3]));
    const __m128i packed =
        _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_slli_epi32(bytes, 6), _mm_set1_epi32(0xC0)),
                                  _mm_and_si128(_mm_srli_epi32(bytes, 4), _mm_set1_epi32(0x30))),
                     _mm_or_si128(_mm_and_si128(_mm_srli_epi32(bytes, 14), _mm_set1_epi32(0x0C)),
                                  _mm_srli_epi32(bytes, 24)));
    const __m128i narrow = _mm_packus_epi16(_mm_packs_epi32(packed, packed), packed);
    const int four = _mm_cvtsi128_si32(narrow);
    std::memcpy(to, &four, 4);
    return true;
}
#endif

bool packFew(const QRgb* from, int width, int depth, const QRgb* four, png_byte* to) {
    if (depth == 1) {
        return packFew<1>(from, width, four, to);
    }
    int done = 0;
#ifdef __SSE2__
    const __m128i colours[4] = {
        _mm_set1_epi32(static_cast<int>(four[0])), _mm_set1_epi32(static_cast<int>(four[1])),
        _mm_set1_epi32(static_cast<int>(four[2])), _mm_set1_epi32(static_cast<int>(four[3]))};
    for (; done + 16 <= width; done += 16) {
        if (!packSixteen(from + done, colours, to + done / 4)) {
            return false;
        }
    }
#endif
    return packFew<2>(from + done, width - done, four, to + done / 4);
}

// Each pixel's index into `colours`, packed high bits first; nothing when
// a pixel is none of them.
std::optional<PngImage> paletteImage(const QImage& rgb, const std::vector<QRgb>& colours) {
    PngImage png;
    png.width = rgb.width();
    png.height = rgb.height();
    png.colourType = PNG_COLOR_TYPE_PALETTE;
    for (const QRgb colour : colours) {
        png.palette.push_back({static_cast<png_byte>(qRed(colour)),
                               static_cast<png_byte>(qGreen(colour)),
                               static_cast<png_byte>(qBlue(colour))});
    }
    QRgb four[4] = {NoColour, NoColour, NoColour, NoColour};
    std::copy_n(colours.begin(), std::min<std::size_t>(4, colours.size()), four);
    png.bitDepth = bitsFor(colours.size());
    const int depth = png.bitDepth;
    png.rowBytes = (static_cast<std::size_t>(png.width) * depth + 7) / 8;
    png.pixels.resize(png.rowBytes * static_cast<std::size_t>(png.height));
    for (int y = 0; y < png.height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        png_byte* to = png.pixels.data() + static_cast<std::size_t>(y) * png.rowBytes;
        if (colours.size() <= 4) {
            if (!packFew(from, png.width, depth, four, to)) {
                return std::nullopt;
            }
            continue;
        }
        unsigned packed = 0;
        int bits = 0;
        for (int x = 0; x < png.width; ++x) {
            packed = packed << depth | indexOf(from[x] & 0x00FFFFFFU, four, colours);
            bits += depth;
            if (bits == 8) {
                *to++ = static_cast<png_byte>(packed);
                packed = 0;
                bits = 0;
            }
        }
        if (bits > 0) {
            *to = static_cast<png_byte>(packed << (8 - bits));
        }
    }
    return png;
}

PngImage rgbImage(const QImage& rgb) {
    PngImage png;
    png.width = rgb.width();
    png.height = rgb.height();
    png.rowBytes = static_cast<std::size_t>(png.width) * 3;
    png.pixels.resize(png.rowBytes * static_cast<std::size_t>(png.height));
    png_byte* to = png.pixels.data();
    for (int y = 0; y < png.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < png.width; ++x) {
            *to++ = static_cast<png_byte>(qRed(row[x]));
            *to++ = static_cast<png_byte>(qGreen(row[x]));
            *to++ = static_cast<png_byte>(qBlue(row[x]));
        }
    }
    return png;
}

// libpng reports its errors by longjmp: everything that needs cleaning up
// lives outside this function, which holds only plain values.
bool writeRows(std::FILE* file, const PngImage& png, png_bytep* rows) {
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (writer == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(writer);
    if (info == nullptr || setjmp(png_jmpbuf(writer)) != 0) {
        png_destroy_write_struct(&writer, info != nullptr ? &info : nullptr);
        return false;
    }
    png_init_io(writer, file);
    png_set_compression_level(writer, 1);
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(writer, info, static_cast<png_uint_32>(png.width),
                 static_cast<png_uint_32>(png.height), png.bitDepth, png.colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (png.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(writer, info, png.palette.data(), static_cast<int>(png.palette.size()));
    }
    png_set_rows(writer, info, rows);
    png_write_png(writer, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&writer, &info);
    return true;
}

} // namespace

void writePng(const QImage& page, const std::string& path, std::span<const QRgb> likely) {
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    // The colours the page is drawn in are tried first, in one pass; only a
    // page that holds others is looked through for its colours.
    std::vector<QRgb> guess;
    for (const QRgb colour : likely) {
        const QRgb masked = colour & 0x00FFFFFFU;
        if (guess.size() < 4 && std::find(guess.begin(), guess.end(), masked) == guess.end()) {
            guess.push_back(masked);
        }
    }
    std::optional<PngImage> png;
    if (!guess.empty()) {
        png = paletteImage(rgb, guess);
    }
    if (!png) {
        if (const auto colours = coloursOf(rgb)) {
            png = paletteImage(rgb, *colours);
        }
    }
    if (!png) {
        png = rgbImage(rgb);
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(png->height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = png->pixels.data() + y * png->rowBytes;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        throw FileFailure(path, std::string("cannot write it: ") + std::strerror(errno));
    }
    const bool written = writeRows(file, *png, rows.data());
    if (std::fclose(file) != 0 || !written) {
        std::remove(path.c_str());
        throw FileFailure(path, "cannot write it");
    }
}

} // namespace tessavue::render_cli
