// SPDX-License-Identifier: GPL-3.0-or-later
// Peak memory of a text of very many short lines, 500 MB of "a\n": laid out
// as the viewer lays out texts of any length, and printed by
// tessavue-render --lines. And of converting a 200 MB GB18030 text, printed
// likewise. Each runs in a process of its own, whose peak resident memory
// the system reports; the figures are that peak per byte of the text (the
// text itself is one byte a byte), and for the conversion the peak above the
// bytes as read, per byte of them.
#include "spawned_program.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t TextBytes = 500'000'000;

const fs::path& shortLines() {
    static const fs::path path = [] {
        const fs::path made = fs::temp_directory_path() / "tessavue-bench-short-lines.txt";
        std::ofstream out(made, std::ios::binary);
        const std::string block(1 << 20, 'a');
        std::string lines;
        for (std::size_t i = 0; i < block.size(); i += 2) {
            lines += "a\n";
        }
        for (std::size_t written = 0; written < TextBytes; written += lines.size()) {
            out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
        }
        return made;
    }();
    return path;
}

constexpr std::size_t Gb18030Bytes = 200'000'000;

// GB18030 lines: GB2312's characters, a GBK one (丂, 81 40) and a
// four-byte one (U+00E9, 81 30 86 30), as a novel written in GB18030 holds.
const fs::path& gb18030Text() {
    static const fs::path path = [] {
        const fs::path made = fs::temp_directory_path() / "tessavue-bench-gb18030.txt";
        std::ofstream out(made, std::ios::binary);
        std::string lines;
        while (lines.size() < (1 << 20)) {
            lines += "\xD6\xD0\xCE\xC4\xB5\xDA\xD2\xBB\xD5\xC2\x81\x40\x81\x30\x86\x30 line\n";
        }
        for (std::size_t written = 0; written < Gb18030Bytes; written += lines.size()) {
            out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
        }
        return made;
    }();
    return path;
}

// Runs the program with its output to /dev/null; its peak resident memory
// in bytes, or -1.
double peakBytesOf(std::vector<std::string> args) {
    const tessavue::bench::Spawned run =
        tessavue::bench::spawnProgram(std::move(args), "/dev/null");
    return run.ran ? run.peakBytes : -1;
}

// A conversion's figure is the peak above the bytes as read it also holds.
void report(benchmark::State& state, std::vector<std::string> args,
            const fs::path& text = shortLines(), bool conversion = false) {
    double peak = 0;
    for (auto _ : state) {
        peak = peakBytesOf(args);
        if (peak < 0) {
            state.SkipWithError("the program failed");
            return;
        }
    }
    const auto size = static_cast<double>(fs::file_size(text));
    state.counters["peak_MB"] = peak / 1e6;
    if (conversion) {
        state.counters["bytes_above_source"] = (peak - size) / size;
    } else {
        state.counters["bytes_a_text_byte"] = peak / size;
    }
}

void LayoutOfAnyLengthPeak(benchmark::State& state) {
    report(state, {TESSAVUE_BENCH_FIRST_LOAD, "--no-line-limit", shortLines().string()});
}
BENCHMARK(LayoutOfAnyLengthPeak)->Unit(benchmark::kMillisecond)->Iterations(1);

void RenderLinesPeak(benchmark::State& state) {
    report(state, {TESSAVUE_RENDER, "--no-line-limit", "--lines", shortLines().string()});
}
BENCHMARK(RenderLinesPeak)->Unit(benchmark::kMillisecond)->Iterations(1);

void ConvertGb18030Peak(benchmark::State& state) {
    report(state,
           {TESSAVUE_RENDER, "--no-line-limit", "--encoding", "GB18030", "--lines",
            gb18030Text().string()},
           gb18030Text(), true);
}
BENCHMARK(ConvertGb18030Peak)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove(shortLines(), ignored);
    fs::remove(gb18030Text(), ignored);
    return 0;
}
