// SPDX-License-Identifier: GPL-3.0-or-later
// A novel-length text of 20 MB laid out without the line limit, each figure
// against a baseline from the same run:
//   - SortLinesLong against a memchr scan for LF over the same bytes;
//   - ViewerOpenLong: the viewer process, from confirming the open dialog to
//     the frame that shows the first page, against reading the file whole
//     and scanning it with memchr (ReadAndScanLong); its memory beyond the
//     text and 4 bytes a line is the counter beyond_MB;
//   - FindLong: a two-character query that the text does not hold, against
//     memmem over the same bytes.
#include "ratio_reporter.h"
#include "run_folder.h"
#include "sample_text.h"
#include "text/find.h"
#include "text/layout.h"
#include "viewer_process.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

using namespace tessavue;

constexpr std::size_t LongTextBytes = 20 * 1024 * 1024;
constexpr std::int16_t Width = 92;
// 〓〓: the sample text never holds it.
constexpr std::string_view AbsentQuery = "\xA1\xFE\xA1\xFE";

const std::string& longText() {
    static const std::string text = bench::novel(LongTextBytes, 11);
    return text;
}

const bench::RunFolder& folder() {
    static const bench::RunFolder made;
    static const bool written = (made.write("novel.gb", longText()), true);
    (void)written;
    return made;
}

Document documentOf(const std::string& text) {
    Document doc = bench::documentOf(text);
    doc.LineTable.setLimited(false);
    return doc;
}

void MemchrLFLong(benchmark::State& state) {
    const std::string& text = longText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::countLineFeeds(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(MemchrLFLong)->Unit(benchmark::kMillisecond);

void SortLinesLong(benchmark::State& state) {
    Document doc = documentOf(longText());
    for (auto _ : state) {
        sort_lines(doc, Width);
        benchmark::DoNotOptimize(doc.LineCount());
    }
    state.counters["lines"] = doc.LineCount();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * longText().size()));
}
BENCHMARK(SortLinesLong)->Unit(benchmark::kMillisecond);

// What any program must do to show the text: read it whole into memory of
// its own and find its lines.
void ReadAndScanLong(benchmark::State& state) {
    const std::string path = (folder().path() / "novel.gb").string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::readAndCountLineFeeds(path));
    }
}
BENCHMARK(ReadAndScanLong)->Unit(benchmark::kMillisecond);

void ViewerOpenLong(benchmark::State& state) {
    const std::string path = (folder().path() / "novel.gb").string();
    double beyond = 0;
    const long startKilobytes =
        bench::runInFolder(folder(), TESSAVUE_BENCH_VIEWER, {}).peakKilobytes;
    for (auto _ : state) {
        const bench::Report report = bench::runInFolder(folder(), TESSAVUE_BENCH_VIEWER,
                                                        {"--no-line-limit", "--open", path});
        state.SetIterationTime(static_cast<double>(report.value) * 1e-9);
        beyond += static_cast<double>(report.peakKilobytes - startKilobytes) * 1024;
    }
    Document doc = documentOf(longText());
    sort_lines(doc, Width);
    const double own = static_cast<double>(longText().size()) + 4.0 * doc.LineCount();
    state.counters["lines"] = doc.LineCount();
    state.counters["beyond_MB"] =
        (beyond / static_cast<double>(state.iterations()) - own) / 1024 / 1024;
}
BENCHMARK(ViewerOpenLong)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void MemmemLong(benchmark::State& state) {
    const std::string& text = longText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ::memmem(text.data(), text.size(), AbsentQuery.data(), AbsentQuery.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(MemmemLong)->Unit(benchmark::kMillisecond);

void FindLong(benchmark::State& state) {
    Document doc = documentOf(longText());
    sort_lines(doc, Width);
    const TextSearch search{AbsentQuery, true};
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindNext(doc, search, 0, true));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * longText().size()));
}
BENCHMARK(FindLong)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return tessavue::bench::runWithRatios(
        argc, argv,
        {{"SortLinesLong", "MemchrLFLong"},
         {"ViewerOpenLong/iterations:5/manual_time", "ReadAndScanLong"},
         {"FindLong", "MemmemLong"}});
}
