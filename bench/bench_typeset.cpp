// SPDX-License-Identifier: GPL-3.0-or-later
// Typesetting a 200 MB hard-wrapped novel with every choice on (Chinese line
// breaking, joined lines, one indent, blank lines removed), against the
// classic layout of the same text, both on every core as the viewer lays
// a long text out.
#include "ratio_reporter.h"
#include "sample_text.h"
#include "text/layout.h"
#include "text/typeset.h"

#include <random>
#include <string>

namespace {

using namespace tessavue;

constexpr std::int16_t Width = 92;

// Paragraphs of 20 to 400 characters with their marks, as a novel's txt
// file writes them: lines of 35 characters, each paragraph's first
// indented with two full-width spaces, a blank line between paragraphs.
const std::string& hardWrappedNovel() {
    static const std::string text = [] {
        std::mt19937 random(17);
        const char* marks[] = {"\xA3\xAC", "\xA1\xA3", "\xA1\xA2", "\xA1\xB0",
                               "\xA1\xB1", "\xA3\xBF", "\xA3\xA1"};
        std::string all;
        all.reserve(205'000'000);
        std::string para;
        while (all.size() < 200'000'000) {
            para = "\xA1\xA1\xA1\xA1";
            for (auto n = 20 + random() % 380; n > 0; --n) {
                if (random() % 9 == 0) {
                    para += marks[random() % 7];
                } else {
                    para += static_cast<char>(0xB0 + random() % 0x48);
                    para += static_cast<char>(0xA1 + random() % 0x5E);
                }
            }
            para += "\xA1\xA3";
            for (std::size_t at = 0; at < para.size(); at += 70) {
                all.append(para, at, 70);
                all += "\r\n";
            }
            all += "\r\n";
        }
        return all;
    }();
    return text;
}

Typesetting everyChoice() {
    Typesetting how;
    how.chineseBreaking = true;
    how.joinLines = true;
    how.indent = 2;
    how.blankLines = 0;
    return how;
}

void layOut(benchmark::State& state, const Typesetting& how) {
    Document doc = bench::documentOf(hardWrappedNovel());
    doc.LineTable.setLimited(false);
    for (auto _ : state) {
        TypesetLines(doc, Width, how);
        benchmark::DoNotOptimize(doc.LineCount());
    }
    state.counters["lines"] = doc.LineCount();
    state.counters["wrap"] = doc.Typeset.wrapWidth;
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * hardWrappedNovel().size()));
}

void ClassicLayout_200MB_HardWrapped(benchmark::State& state) {
    layOut(state, Typesetting{});
}
BENCHMARK(ClassicLayout_200MB_HardWrapped)->Unit(benchmark::kMillisecond)->UseRealTime();

void Typeset_200MB_HardWrapped_EveryChoice(benchmark::State& state) {
    layOut(state, everyChoice());
}
BENCHMARK(Typeset_200MB_HardWrapped_EveryChoice)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return tessavue::bench::runWithRatios(argc, argv,
                                          {{"Typeset_200MB_HardWrapped_EveryChoice/real_time",
                                            "ClassicLayout_200MB_HardWrapped/real_time"}});
}
