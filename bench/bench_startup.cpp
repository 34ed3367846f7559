// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the viewer starts and opens its largest text, each against a
// baseline from the same run:
//   - ViewerStart: from starting the process to its first complete frame,
//     in a folder with both glyph files and a profile, against the same for
//     a bare Qt main window with a menu bar (BareWindowStart); peak memory of
//     both as counters.
//   - ViewerOpenLargest: from confirming the open dialog to the frame that
//     shows the first page of the largest text that lays out (16368 lines),
//     against reading and laying out that text alone: again and again in
//     this process (LoadAndLayoutLargest), where the memory freed by one
//     round serves the next, and once in a new process
//     (LoadAndLayoutLargestFirstTime), into memory never touched before, as
//     the viewer's first open reads it.
// Offscreen unless a display is set; run under xvfb-run for an X server.
#include "ratio_reporter.h"
#include "run_folder.h"
#include "text/layout.h"
#include "text/line_list.h"
#include "text/text_buffer.h"
#include "viewer_process.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The folder the viewer starts in.
const tessavue::bench::RunFolder& folder() {
    static const tessavue::bench::RunFolder made;
    return made;
}

// The same folder with a profile that keeps the places of 100,000 texts, as
// a hand-made or an old profile may: start-up reads it all.
const tessavue::bench::RunFolder& longProfileFolder() {
    static const tessavue::bench::RunFolder made;
    static const bool written = [] {
        std::string profile = "[Colours]\nForeColour0=32768\nBackColour0=16777215\n\n"
                              "[Font]\nFontSimp=1\n\n[Page]\nNumC_Line=92\nLineGap=6\n\n"
                              "[Reading]\nRememberPosition=1\n\n[Positions]\n";
        for (int i = 0; i < 100000; ++i) {
            profile += "/home/reader/books/novel-" + std::to_string(i) +
                       ".txt=" + std::to_string(i * 37) + "\n";
        }
        made.write("config/Tessavue.ini", profile);
        return true;
    }();
    static_cast<void>(written);
    return made;
}

tessavue::bench::Report run(const std::string& program, const std::vector<std::string>& args) {
    return tessavue::bench::runInFolder(folder(), program, args);
}

// Both programs are started in turns, so that whatever else the machine is
// doing weighs on both alike; each benchmark then reports its own share.
constexpr int StartRounds = 30;

struct Samples {
    std::vector<double> seconds;
    std::vector<long> peakKilobytes;
};

struct StartSamples {
    Samples bare;
    Samples viewer;
    Samples longProfile;
};

void sample(Samples& into, const std::string& program,
            const tessavue::bench::RunFolder& in = folder()) {
    const tessavue::bench::Report report = tessavue::bench::runInFolder(in, program, {});
    into.seconds.push_back(static_cast<double>(report.value - report.started) * 1e-9);
    into.peakKilobytes.push_back(report.peakKilobytes);
}

const StartSamples& startSamples() {
    static const StartSamples samples = [] {
        StartSamples taken;
        // One round to warm the caches, not counted.
        run(TESSAVUE_BENCH_BARE_WINDOW, {});
        run(TESSAVUE_BENCH_VIEWER, {});
        for (int round = 0; round < StartRounds; ++round) {
            sample(taken.bare, TESSAVUE_BENCH_BARE_WINDOW);
            sample(taken.viewer, TESSAVUE_BENCH_VIEWER);
            sample(taken.longProfile, TESSAVUE_BENCH_VIEWER, longProfileFolder());
        }
        return taken;
    }();
    return samples;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(benchmark::State& state, const Samples& samples) {
    std::size_t next = 0;
    for (auto _ : state) {
        state.SetIterationTime(samples.seconds[next++ % samples.seconds.size()]);
    }
    double peak = 0;
    for (const long kilobytes : samples.peakKilobytes) {
        peak += static_cast<double>(kilobytes);
    }
    state.counters["peak_MB"] = peak / static_cast<double>(samples.peakKilobytes.size()) / 1024;
    state.counters["median_ms"] = median(samples.seconds) * 1e3;
}

void BareWindowStart(benchmark::State& state) {
    report(state, startSamples().bare);
}
BENCHMARK(BareWindowStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(StartRounds);

void ViewerStart(benchmark::State& state) {
    report(state, startSamples().viewer);
}
BENCHMARK(ViewerStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(StartRounds);

void ViewerStartLongPositions(benchmark::State& state) {
    report(state, startSamples().longProfile);
}
BENCHMARK(ViewerStartLongPositions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(StartRounds);

void ViewerOpenLargest(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        const tessavue::bench::Report report =
            run(TESSAVUE_BENCH_VIEWER, {"--open", folder().text().string()});
        state.SetIterationTime(static_cast<double>(report.value) * 1e-9);
        peak += static_cast<double>(report.peakKilobytes);
    }
    state.counters["peak_MB"] = peak / static_cast<double>(state.iterations()) / 1024;
    state.counters["text_MB"] = static_cast<double>(folder().textBytes()) / 1024 / 1024;
}
BENCHMARK(ViewerOpenLargest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void LoadAndLayoutLargest(benchmark::State& state) {
    tessavue::Document doc;
    for (auto _ : state) {
        tessavue::LoadTextFile(doc, folder().text().string());
        tessavue::sort_lines(doc, 92);
        benchmark::DoNotOptimize(doc.LineCount());
    }
    if (doc.LineCount() != tessavue::LineList::MaxLines) {
        state.SkipWithError("the text does not fill the line table");
    }
    state.counters["lines"] = doc.LineCount();
}
BENCHMARK(LoadAndLayoutLargest)->Unit(benchmark::kMillisecond);

void LoadAndLayoutLargestFirstTime(benchmark::State& state) {
    for (auto _ : state) {
        const tessavue::bench::Report report =
            run(TESSAVUE_BENCH_FIRST_LOAD, {folder().text().string()});
        state.SetIterationTime(static_cast<double>(report.value) * 1e-9);
    }
}
BENCHMARK(LoadAndLayoutLargestFirstTime)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    benchmark::AddCustomContext("qpa_platform", platform != nullptr ? platform : "(the desktop's)");
    return tessavue::bench::runWithRatios(
        argc, argv,
        {{"ViewerStart/iterations:30/manual_time", "BareWindowStart/iterations:30/manual_time"},
         {"ViewerStartLongPositions/iterations:30/manual_time",
          "ViewerStart/iterations:30/manual_time"},
         {"ViewerOpenLargest/iterations:10/manual_time", "LoadAndLayoutLargest"},
         {"ViewerOpenLargest/iterations:10/manual_time",
          "LoadAndLayoutLargestFirstTime/iterations:10/manual_time"}});
}
