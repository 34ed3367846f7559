// SPDX-License-Identifier: GPL-3.0-or-later
// Lays out and draws a page of arbitrary bytes with an arbitrary line width,
// line gap and first line on the in-memory surface. Besides never reading
// outside the text or the surface (the sanitizers watch that), the page must
// draw exactly the lines from the first one to first + VisibleLines, no more
// than the text holds, each 16 + LineGap lower than the one before.
#include "base/run_time_error.h"
#include "render/memory_surface.h"
#include "render/page_view.h"
#include "text/layout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using namespace tessavue;

const GlyphTable& glyphs() {
    static const auto table = [] {
        auto t = std::make_unique<GlyphTable>();
        int i = 0;
        for (int k = 1; k <= GlyphTable::GlyphCount; ++k) {
            for (std::uint8_t& byte : t->glyph(k)) {
                byte = static_cast<std::uint8_t>(i++ * 37 + 11);
            }
        }
        return t;
    }();
    return *table;
}

std::int16_t take16(const std::uint8_t*& data, std::size_t& size) {
    std::int16_t value = 0;
    std::memcpy(&value, data, sizeof value);
    data += sizeof value;
    size -= sizeof value;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) {
        return 0;
    }
    const std::int16_t width = take16(data, size);
    const std::int16_t gap = take16(data, size);
    const std::int16_t first = take16(data, size);

    Document doc;
    doc.TextSize = static_cast<std::int32_t>(size);
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(size);
    std::memcpy(doc.TextBuffer.get(), data, size);
    try {
        sort_lines(doc, width);
    } catch (const RunTimeError&) {
        return 0;
    }
    MemorySurface surface(180, 120);
    ViewState view;
    SetPageSize(view, 196, 120);
    try {
        view.VisibleLines = FitPage(view.PageHeight, gap, doc.LineCount()).VisibleLines;
    } catch (const RunTimeError&) {
        if (gap != -16) {
            std::abort();
        }
        return 0;
    }
    Drawing d{surface, doc, glyphs(), clGreen, gap};
    surface.setPenPos({-1, -1});
    DrawPage(d, view, first);
    if (first <= 0) {
        if (surface.penPos() != PenPos{-1, -1}) {
            std::abort();
        }
        return 0;
    }
    const std::int32_t last = std::min<std::int32_t>(first + view.VisibleLines, doc.LineCount());
    const std::int32_t lines = std::max<std::int32_t>(0, last - first + 1);
    if (surface.penPos() != PenPos{LineLeft, PageTop + lines * (GlyphSize + gap)}) {
        std::abort();
    }
    return 0;
}
