// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small texts, layouts and glyph sets made by the tests themselves.
#include "glyphs/glyph_table.h"
#include "text/document.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tessavue::testing {

// A document holding exactly `bytes` (no byte beyond TextSize is allocated,
// so a read past it is caught by the address sanitizer) with the given line
// starts.
inline Document documentOf(const std::string& bytes, const std::vector<std::int32_t>& starts) {
    Document doc;
    doc.TextSize = static_cast<std::int32_t>(bytes.size());
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(bytes.size());
    std::memcpy(doc.TextBuffer.get(), bytes.data(), bytes.size());
    for (const std::int32_t start : starts) {
        doc.LineTable.append(start);
    }
    return doc;
}

// `count` lines of `line` each.
inline Document linesOf(const std::string& line, int count) {
    std::string bytes;
    std::vector<std::int32_t> starts;
    for (int i = 0; i < count; ++i) {
        starts.push_back(static_cast<std::int32_t>(bytes.size()));
        bytes += line;
    }
    return documentOf(bytes, starts);
}

inline Glyph filledGlyph(std::uint8_t left, std::uint8_t right) {
    Glyph glyph{};
    for (std::size_t row = 0; row < 16; ++row) {
        glyph[2 * row] = left;
        glyph[2 * row + 1] = right;
    }
    return glyph;
}

// Every glyph a different random pattern of about half ink.
inline std::unique_ptr<GlyphTable> randomGlyphs(unsigned seed) {
    auto table = std::make_unique<GlyphTable>();
    std::mt19937 random(seed);
    for (int k = 1; k <= GlyphTable::GlyphCount; ++k) {
        for (std::uint8_t& byte : table->glyph(k)) {
            byte = static_cast<std::uint8_t>(random());
        }
    }
    return table;
}

// The pixels glyph `glyph` inks with its origin at (x, y), worked out bit by
// bit: bit 2^(j-1) of a row's first byte is x + 8 - j, of its second byte
// x + 16 - j, row i (from 1) at y + i.
template <typename SetPixel> void referenceGlyph(const Glyph& glyph, int x, int y, SetPixel&& set) {
    for (int i = 1; i <= 16; ++i) {
        for (int j = 1; j <= 8; ++j) {
            const unsigned bit = 1U << (j - 1);
            if ((glyph[static_cast<std::size_t>(2 * i - 2)] & bit) != 0) {
                set(x + 8 - j, y + i);
            }
            if ((glyph[static_cast<std::size_t>(2 * i - 1)] & bit) != 0) {
                set(x + 16 - j, y + i);
            }
        }
    }
}

// Two bytes whose glyph is `k` (k from 1 to 940, rows A1 to AA).
inline std::string pairFor(int k) {
    const int row = (k - 1) / 94 + 1;
    const int cell = (k - 1) % 94 + 1;
    return {static_cast<char>(0xA0 + row), static_cast<char>(0xA0 + cell)};
}

} // namespace tessavue::testing
