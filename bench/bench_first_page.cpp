// SPDX-License-Identifier: GPL-3.0-or-later
// How soon a long text's first page is shown without the line limit, and
// what the whole text costs afterwards, each against a baseline from the
// same run:
//   - FirstPage: the viewer process, from its start to the frame that shows
//     the first page of a text of 20 MB or 200 MB named on its command line,
//     in GB2312 and in GB18030 read with Auto, against the same process
//     starting with an empty window (EmptyStart): the first page does not
//     grow with the text.
//   - WholeText: the same texts read, made GB2312 and laid out to the end a
//     part at a time, as the viewer does after the first page, against
//     reading the file into memory of its own and scanning it with memchr
//     (ReadAndScan).
//   - WholeText_200MB_GB2312_Auto: the pure GB2312 text read with Auto,
//     against the same read as GB2312: what detecting it costs.
//   - WholeTextMemory: the viewer process's peak memory once the whole
//     200 MB text has come, beyond an empty start and the bytes as read, a
//     byte of them (bytes_above_source).
// Offscreen unless a display is set.
#include "ratio_reporter.h"
#include "run_folder.h"
#include "sample_text.h"
#include "text/encoding/detect.h"
#include "text/encoding/text_in_parts.h"
#include "viewer_process.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tessavue;

constexpr std::size_t Megabyte = 1024 * 1024;
constexpr int Rounds = 10;

struct Text {
    const char* name;
    std::size_t bytes;
    bool gb18030;
};
constexpr Text Texts[] = {
    {"20MB_GB2312", 20 * Megabyte, false},
    {"200MB_GB2312", 200 * Megabyte, false},
    {"20MB_GB18030_Auto", 20 * Megabyte, true},
    {"200MB_GB18030_Auto", 200 * Megabyte, true},
};

// The pure GB2312 text that is also read with Auto, and that figure's name.
constexpr const char* PureText = "200MB_GB2312";
constexpr const char* PureAuto = "200MB_GB2312_Auto";

std::string novelOf(const Text& text) {
    return text.gb18030 ? bench::novelInGb18030(text.bytes, 28) : bench::novel(text.bytes, 28);
}

const bench::RunFolder& folder() {
    static const bench::RunFolder made;
    static const bool written = [] {
        for (const Text& text : Texts) {
            const std::string novel = novelOf(text);
            if (text.gb18030) {
                const auto told = encoding::detect(
                    {reinterpret_cast<const std::uint8_t*>(novel.data()), novel.size()});
                if (told != encoding::Encoding::GB18030) {
                    std::abort();
                }
            }
            made.write(text.name, novel);
        }
        return true;
    }();
    static_cast<void>(written);
    return made;
}

std::string pathOf(const Text& text) {
    return (folder().path() / text.name).string();
}

std::vector<std::string> argsOf(const Text& text, const char* until) {
    std::vector<std::string> args{until, "--no-line-limit"};
    if (text.gb18030) {
        args.insert(args.end(), {"--encoding", "auto"});
    }
    args.push_back(pathOf(text));
    return args;
}

// The programs are started in turns, so that whatever else the machine is
// doing weighs on all alike.
struct Samples {
    std::vector<double> empty;
    std::map<std::string, std::vector<double>> firstPage;
    long emptyPeakKilobytes = 0;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double secondsOf(const bench::Report& report) {
    return static_cast<double>(report.value - report.started) * 1e-9;
}

const Samples& samples() {
    static const Samples taken = [] {
        Samples s;
        // One round to warm the caches, not counted.
        bench::runInFolder(folder(), TESSAVUE_BENCH_VIEWER, {});
        for (const Text& text : Texts) {
            bench::runInFolder(folder(), TESSAVUE_BENCH_VIEWER, argsOf(text, "--first-page"));
        }
        for (int round = 0; round < Rounds; ++round) {
            const bench::Report empty = bench::runInFolder(folder(), TESSAVUE_BENCH_VIEWER, {});
            s.empty.push_back(secondsOf(empty));
            s.emptyPeakKilobytes = std::max(s.emptyPeakKilobytes, empty.peakKilobytes);
            for (const Text& text : Texts) {
                s.firstPage[text.name].push_back(secondsOf(bench::runInFolder(
                    folder(), TESSAVUE_BENCH_VIEWER, argsOf(text, "--first-page"))));
            }
        }
        return s;
    }();
    return taken;
}

void report(benchmark::State& state, const std::vector<double>& seconds) {
    std::size_t next = 0;
    for (auto _ : state) {
        state.SetIterationTime(seconds[next++ % seconds.size()]);
    }
    state.counters["median_ms"] = median(seconds) * 1e3;
}

void EmptyStart(benchmark::State& state) {
    report(state, samples().empty);
}
BENCHMARK(EmptyStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Rounds);

void FirstPage(benchmark::State& state, const Text& text) {
    report(state, samples().firstPage.at(text.name));
}

// The text read, made GB2312 and laid out to its end a part at a time.
std::size_t wholeText(const std::string& path, encoding::Encoding choice) {
    encoding::TextInParts parts(path, choice, 92);
    std::size_t lines = 0;
    while (!parts.whole()) {
        lines += parts.next().lines.size();
    }
    return lines;
}

// Both in turns, each text in each round: the memory the system gives a
// large block costs more at some moments than at others, and the median
// of the rounds is what a reader meets.
struct WholeSamples {
    std::map<std::string, std::vector<double>> readAndScan;
    std::map<std::string, std::vector<double>> whole;
    std::map<std::string, std::size_t> lines;
};

template <class Work> double secondsFor(Work work) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(work());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const WholeSamples& wholeSamples() {
    static const WholeSamples taken = [] {
        WholeSamples s;
        for (int round = 0; round < Rounds; ++round) {
            for (const Text& text : Texts) {
                const std::string path = pathOf(text);
                const auto choice =
                    text.gb18030 ? encoding::Encoding::Auto : encoding::Encoding::GB2312;
                s.readAndScan[text.name].push_back(
                    secondsFor([&] { return bench::readAndCountLineFeeds(path); }));
                s.whole[text.name].push_back(
                    secondsFor([&] { return s.lines[text.name] = wholeText(path, choice); }));
                // A pure GB2312 text read with Auto: the purity scan on top.
                if (std::string_view(text.name) == PureText) {
                    s.whole[PureAuto].push_back(
                        secondsFor([&] { return wholeText(path, encoding::Encoding::Auto); }));
                }
            }
        }
        return s;
    }();
    return taken;
}

void reportMedian(benchmark::State& state, const std::vector<double>& seconds) {
    for (auto _ : state) {
        state.SetIterationTime(median(seconds));
    }
}

void ReadAndScan(benchmark::State& state, const Text& text) {
    reportMedian(state, wholeSamples().readAndScan.at(text.name));
}

void WholeText(benchmark::State& state, const Text& text) {
    reportMedian(state, wholeSamples().whole.at(text.name));
    state.counters["lines"] = static_cast<double>(wholeSamples().lines.at(text.name));
}

void WholeTextPureAuto(benchmark::State& state) {
    reportMedian(state, wholeSamples().whole.at(PureAuto));
}

void WholeTextMemory(benchmark::State& state, const Text& text) {
    double above = 0;
    for (auto _ : state) {
        const bench::Report whole =
            bench::runInFolder(folder(), TESSAVUE_BENCH_VIEWER, argsOf(text, "--whole"));
        state.SetIterationTime(secondsOf(whole));
        above += static_cast<double>(whole.peakKilobytes - samples().emptyPeakKilobytes) * 1024 -
                 static_cast<double>(text.bytes);
    }
    state.counters["bytes_above_source"] =
        above / static_cast<double>(state.iterations()) / static_cast<double>(text.bytes);
}

void registerAll() {
    for (const Text& text : Texts) {
        benchmark::RegisterBenchmark((std::string("FirstPage_") + text.name).c_str(), FirstPage,
                                     text)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(Rounds);
    }
    for (const Text& text : Texts) {
        using Measure = void (*)(benchmark::State&, const Text&);
        const std::pair<const char*, Measure> measures[] = {{"ReadAndScan_", ReadAndScan},
                                                            {"WholeText_", WholeText}};
        for (const auto& [name, function] : measures) {
            benchmark::RegisterBenchmark((name + std::string(text.name)).c_str(), function, text)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    benchmark::RegisterBenchmark((std::string("WholeText_") + PureAuto).c_str(), WholeTextPureAuto)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    for (const Text& text : {Texts[1], Texts[3]}) {
        benchmark::RegisterBenchmark((std::string("WholeTextMemory_") + text.name).c_str(),
                                     WholeTextMemory, text)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    registerAll();
    std::vector<std::pair<std::string, std::string>> ratios;
    for (const Text& text : Texts) {
        const std::string name = text.name;
        ratios.emplace_back("FirstPage_" + name + "/iterations:10/manual_time",
                            "EmptyStart/iterations:10/manual_time");
        ratios.emplace_back("WholeText_" + name + "/iterations:1/manual_time",
                            "ReadAndScan_" + name + "/iterations:1/manual_time");
    }
    ratios.emplace_back(std::string("WholeText_") + PureAuto + "/iterations:1/manual_time",
                        std::string("WholeText_") + PureText + "/iterations:1/manual_time");
    return bench::runWithRatios(argc, argv, ratios);
}
