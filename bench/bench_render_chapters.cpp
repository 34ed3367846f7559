// SPDX-License-Identifier: GPL-3.0-or-later
// tessavue-render --chapters of a 200 MB novel in GB18030 (read with Auto,
// without the line limit) against grep -P counting the same headings in its
// UTF-8 form: the whole text read, converted on every core and searched for
// its chapters, against a search through the file alone. Each a process of
// its own, from its start to its end, the median of rounds taken in turns.
#include "ratio_reporter.h"
#include "sample_text.h"
#include "spawned_program.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t NovelBytes = 200'000'000;
constexpr int Rounds = 7;

// Runs `args` with its output to a file (grep stops at its first match
// when it writes to /dev/null); its wall time in seconds, or -1 when it
// could not be run. grep's status 1 (nothing found) counts as run.
double secondsOf(std::vector<std::string> args) {
    static const std::string output =
        (fs::temp_directory_path() / "tessavue-bench-chapters.out").string();
    const tessavue::bench::Spawned run = tessavue::bench::spawnProgram(std::move(args), output, 1);
    return run.ran ? run.seconds : -1;
}

// The novel in GB18030, a heading 第N章 before every twenty paragraphs, and
// its UTF-8 form made by iconv.
struct Novel {
    fs::path gb18030 = fs::temp_directory_path() / "tessavue-bench-chapters.txt";
    fs::path utf8 = fs::temp_directory_path() / "tessavue-bench-chapters.utf8";
};

const Novel& novel() {
    static const Novel made = [] {
        Novel n;
        std::mt19937 random(31);
        std::ofstream out(n.gb18030, std::ios::binary);
        std::size_t written = 0;
        for (int chapter = 1; written < NovelBytes; ++chapter) {
            std::string part = "\xB5\xDA" + std::to_string(chapter) + "\xD5\xC2\n"; // 第N章
            for (int p = 0; p < 20; ++p) {
                part += tessavue::bench::paragraph(random);
            }
            if (chapter % 40 == 0) {
                part += "\x81\x40\x81\x30\x81\x30\n"; // GB18030's own
            }
            out << part;
            written += part.size();
        }
        out.close();
        secondsOf(
            {"iconv", "-f", "GB18030", "-t", "UTF-8", "-o", n.utf8.string(), n.gb18030.string()});
        return n;
    }();
    return made;
}

struct Samples {
    std::vector<double> render;
    std::vector<double> grep;
};

const Samples& samples() {
    static const Samples taken = [] {
        Samples s;
        const Novel& n = novel();
        for (int round = 0; round < Rounds; ++round) {
            s.render.push_back(secondsOf({TESSAVUE_RENDER, "--encoding", "auto", "--no-line-limit",
                                          "--chapters", n.gb18030.string()}));
            s.grep.push_back(
                secondsOf({"grep", "-cP", "^\\s*\xE7\xAC\xAC[0-9]+\xE7\xAB\xA0", n.utf8.string()}));
        }
        return s;
    }();
    return taken;
}

void report(benchmark::State& state, std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    if (seconds.front() < 0) {
        state.SkipWithError("the program could not be run");
        return;
    }
    for (auto _ : state) {
        state.SetIterationTime(seconds[seconds.size() / 2]);
    }
}

void RenderChapters_200MB_GB18030(benchmark::State& state) {
    report(state, samples().render);
}
void GrepChapters_200MB_Utf8(benchmark::State& state) {
    report(state, samples().grep);
}
BENCHMARK(GrepChapters_200MB_Utf8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RenderChapters_200MB_GB18030)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return tessavue::bench::runWithRatios(argc, argv,
                                          {{"RenderChapters_200MB_GB18030/iterations:1/manual_time",
                                            "GrepChapters_200MB_Utf8/iterations:1/manual_time"}});
}
