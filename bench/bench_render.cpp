// SPDX-License-Identifier: GPL-3.0-or-later
// DrawPage on the QImage page, full of glyphs or of single-byte text, against
// clearing the same image with QImage::fill in the same run: a page should
// cost no more than a few clears, so the page keeps up with a dragged scroll
// bar at any window size; and the default page of 24- and 32-pixel glyphs
// against the same page of 16-pixel ones.
#include "qt_surface/image_surface.h"
#include "ratio_reporter.h"
#include "render/page_view.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

using namespace tessavue;

// `lines` lines of `bytes` bytes each, of two-byte characters (random rows B0
// to F7) or of printable single-byte characters.
Document textOf(int lines, int bytes, bool chinese) {
    std::mt19937 random(17);
    std::string text;
    Document doc;
    for (int n = 0; n < lines; ++n) {
        doc.LineTable.append(static_cast<std::int32_t>(text.size()));
        for (int i = 0; i < bytes; i += chinese ? 2 : 1) {
            if (chinese) {
                text += static_cast<char>(0xB0 + random() % 0x48);
                text += static_cast<char>(0xA1 + random() % 0x5E);
            } else {
                text += static_cast<char>(0x21 + random() % 0x5E);
            }
        }
    }
    doc.TextSize = static_cast<std::int32_t>(text.size());
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(text.size());
    std::memcpy(doc.TextBuffer.get(), text.data(), text.size());
    return doc;
}

// Glyphs of random bits, of `size` pixels: half of each glyph is ink.
std::unique_ptr<GlyphTable> randomGlyphs(int size) {
    auto t = std::make_unique<GlyphTable>(size);
    std::mt19937 random(3);
    for (int k = 1; k <= GlyphTable::GlyphCount; ++k) {
        for (std::uint8_t& byte : t->glyph(k)) {
            byte = static_cast<std::uint8_t>(random());
        }
    }
    return t;
}

const GlyphTable& glyphs(int size = BaseGlyphSize) {
    static const auto table16 = randomGlyphs(16);
    static const auto table24 = randomGlyphs(24);
    static const auto table32 = randomGlyphs(32);
    return size == 32 ? *table32 : size == 24 ? *table24 : *table16;
}

void clear(benchmark::State& state, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(0xFFFFFFFF);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}

// The page of width x height at 16 pixels, drawn with glyphs of `size`: the
// same lines on an image size / 16 times as large.
void drawPage(benchmark::State& state, int width, int height, int bytes, std::int16_t gap,
              bool chinese, int size = BaseGlyphSize) {
    const Document doc = textOf(200, bytes, chinese);
    const CellMetrics cells{size};
    ImageSurface surface(QSize(cells.scaled(width), cells.scaled(height)));
    surface.setTextColour(clGreen);
    surface.setFillColour(clWhite);
    ViewState view;
    SetPageSize(view, cells.scaled(width) + ScrollBarRoom, cells.scaled(height));
    view.CellSize = size;
    view.VisibleLines = FitPage(view.PageHeight, gap, doc.LineCount(), size).VisibleLines;
    Drawing d{surface, doc, glyphs(size), clGreen, gap};
    DrawPage(d, view, 1); // the text cells are made once, before timing
    for (auto _ : state) {
        DrawPage(d, view, 1);
        benchmark::DoNotOptimize(surface.image().constBits());
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = view.VisibleLines + 1;
    state.counters["chars"] = (view.VisibleLines + 1) * (chinese ? bytes / 2 : bytes);
}

void ClearFullPage(benchmark::State& state) {
    clear(state, 1920, 1080);
}
void DrawPageFullOfGlyphs(benchmark::State& state) {
    drawPage(state, 1920, 1080, 100, 1, true);
}
void DrawPageFullOfText(benchmark::State& state) {
    drawPage(state, 1920, 1080, 100, 1, false);
}
void ClearDefaultPage(benchmark::State& state) {
    clear(state, 773, 506);
}
void DrawDefaultPage(benchmark::State& state) {
    drawPage(state, 773, 506, 92, 6, true);
}
// The same page of 24- and 32-pixel glyphs: 2.25 and 4 times the pixels.
void DrawDefaultPageAt24Pixels(benchmark::State& state) {
    drawPage(state, 773, 506, 92, 6, true, 24);
}
void DrawDefaultPageAt32Pixels(benchmark::State& state) {
    drawPage(state, 773, 506, 92, 6, true, 32);
}

BENCHMARK(ClearFullPage)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawPageFullOfGlyphs)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawPageFullOfText)->Unit(benchmark::kMillisecond);
BENCHMARK(ClearDefaultPage)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawDefaultPage)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawDefaultPageAt24Pixels)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawDefaultPageAt32Pixels)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    return tessavue::bench::runWithRatios(argc, argv,
                                          {{"DrawPageFullOfGlyphs", "ClearFullPage"},
                                           {"DrawPageFullOfText", "ClearFullPage"},
                                           {"DrawDefaultPage", "ClearDefaultPage"},
                                           {"DrawDefaultPageAt24Pixels", "DrawDefaultPage"},
                                           {"DrawDefaultPageAt32Pixels", "DrawDefaultPage"}});
}
