// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the largest text the line table holds, against a memchr scan
// for LF over the same bytes, and a whole open (load and layout) of it; and
// the layout of texts of long paragraphs, mixed and Chinese only, against
// the same scan over each.
#include "base/run_time_error.h"
#include "ratio_reporter.h"
#include "sample_text.h"
#include "text/layout.h"
#include "text/line_list.h"
#include "text/text_buffer.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

using namespace tessavue;

constexpr std::int16_t Width = 92;

std::int32_t linesOf(const std::string& text) {
    Document doc;
    doc.TextSize = static_cast<std::int32_t>(text.size());
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(text.size());
    std::memcpy(doc.TextBuffer.get(), text.data(), text.size());
    try {
        sort_lines(doc, Width);
    } catch (const RunTimeError&) {
        return LineList::MaxLines + 1;
    }
    return doc.LineCount();
}

// The longest run of paragraphs that still lays out: a full table.
const std::string& fullText() {
    static const std::string text = [] {
        std::mt19937 random(7);
        std::vector<std::string> paragraphs;
        std::string all;
        while (all.size() < 4'000'000) {
            paragraphs.push_back(tessavue::bench::paragraph(random));
            all += paragraphs.back();
        }
        std::size_t low = 0;
        std::size_t high = paragraphs.size();
        std::vector<std::size_t> ends(paragraphs.size() + 1, 0);
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            ends[i + 1] = ends[i] + paragraphs[i].size();
        }
        while (low < high) {
            const std::size_t mid = (low + high + 1) / 2;
            if (linesOf(all.substr(0, ends[mid])) <= LineList::MaxLines) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        return all.substr(0, ends[low]);
    }();
    return text;
}

// Paragraphs of 2000 to 6000 bytes, about a megabyte: lines end at the
// width far more often than at an LF.
const std::string& longParagraphs() {
    static const std::string text = tessavue::bench::novel(1'000'000, 9, 2000, 6000);
    return text;
}

// Paragraphs of two-byte characters only, 2000 to 6000 bytes, about a
// megabyte: the shape of a Chinese novel, whose punctuation is two-byte too.
const std::string& chineseParagraphs() {
    static const std::string text = [] {
        std::mt19937 random(11);
        std::string all;
        while (all.size() < 1'000'000) {
            for (auto n = (2000 + random() % 4000) / 2; n > 0; --n) {
                all += static_cast<char>(0xB0 + random() % 0x48);
                all += static_cast<char>(0xA1 + random() % 0x5E);
            }
            all += '\n';
        }
        return all;
    }();
    return text;
}

// The memchr scan for LF over `text`, the baseline.
void scanFor(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessavue::bench::countLineFeeds(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The layout of `text`, as the viewer lays it out.
void layOut(benchmark::State& state, const std::string& text) {
    Document doc = tessavue::bench::documentOf(text);
    for (auto _ : state) {
        sort_lines(doc, Width);
        benchmark::DoNotOptimize(doc.LineCount());
    }
    state.counters["lines"] = doc.LineCount();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void MemchrLFLongParagraphs(benchmark::State& state) {
    scanFor(state, longParagraphs());
}
BENCHMARK(MemchrLFLongParagraphs);

void SortLinesLongParagraphs(benchmark::State& state) {
    layOut(state, longParagraphs());
}
BENCHMARK(SortLinesLongParagraphs);

void MemchrLFChineseParagraphs(benchmark::State& state) {
    scanFor(state, chineseParagraphs());
}
BENCHMARK(MemchrLFChineseParagraphs);

void SortLinesChineseParagraphs(benchmark::State& state) {
    layOut(state, chineseParagraphs());
}
BENCHMARK(SortLinesChineseParagraphs);

void MemchrLF(benchmark::State& state) {
    scanFor(state, fullText());
}
BENCHMARK(MemchrLF);

void SortLines(benchmark::State& state) {
    layOut(state, fullText());
}
BENCHMARK(SortLines);

void LoadAndLayout(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "tessavue-bench-full.gb";
    {
        std::ofstream out(path, std::ios::binary);
        out << fullText();
    }
    Document doc;
    for (auto _ : state) {
        LoadTextFile(doc, path.string());
        sort_lines(doc, Width);
        benchmark::DoNotOptimize(doc.LineCount());
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fullText().size()));
}
BENCHMARK(LoadAndLayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return tessavue::bench::runWithRatios(
        argc, argv,
        {{"SortLines", "MemchrLF"},
         {"LoadAndLayout", "MemchrLF"},
         {"SortLinesLongParagraphs", "MemchrLFLongParagraphs"},
         {"SortLinesChineseParagraphs", "MemchrLFChineseParagraphs"}});
}
