// SPDX-License-Identifier: GPL-3.0-or-later
// Chapter detection on a 20 MB novel against a memchr scan for LF over the
// same text: the pass over the lines that detection cannot do without.
#include "ratio_reporter.h"
#include "text/chapters.h"

#include <cstring>
#include <string>

namespace {

// A novel of 20 MB: chapters of about 3000 characters, each with its
// heading after a blank line, paragraphs of prose and short lines of talk.
const std::string& novel() {
    static const std::string text = [] {
        const std::string sentence =
            "\xCB\xFB\xD7\xDF\xB9\xFD\xB3\xA4\xB3\xA4\xB5\xC4\xC9\xBD"
            "\xC2\xB7\xA3\xAC\xBF\xB4\xBC\xFB\xD4\xB6\xB4\xA6\xB5\xC4"
            "\xB5\xC6\xBB\xF0\xA1\xA3"; // 他走过长长的山路，看见远处的灯火。
        const std::string talk = "\xA1\xB0\xC4\xE3\xC0\xB4\xC1\xCB\xA3\xBF\xA1\xB1\n"; // “你来了？”
        std::string made;
        int chapter = 1;
        while (made.size() < 20'000'000) {
            made += "\n\xB5\xDA" + std::to_string(chapter++) + "\xD5\xC2 \xC9\xBD\xB4\xE5\n\n";
            for (int paragraph = 0; paragraph < 12; ++paragraph) {
                made += "\xA1\xA1\xA1\xA1";
                for (int i = 0; i < 12; ++i) {
                    made += sentence;
                }
                made += "\n" + talk;
            }
        }
        return made;
    }();
    return text;
}

void LineScan(benchmark::State& state) {
    const std::string& text = novel();
    for (auto _ : state) {
        std::size_t lines = 0;
        const char* at = text.data();
        const char* end = text.data() + text.size();
        while (const void* lf = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
            ++lines;
            at = static_cast<const char*>(lf) + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(LineScan)->Unit(benchmark::kMillisecond);

void DetectChaptersNovel(benchmark::State& state) {
    const std::string& text = novel();
    for (auto _ : state) {
        const tessavue::ChapterList list = tessavue::DetectChapters(text);
        benchmark::DoNotOptimize(list.candidates.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(DetectChaptersNovel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return tessavue::bench::runWithRatios(argc, argv, {{"DetectChaptersNovel", "LineScan"}});
}
