// SPDX-License-Identifier: GPL-3.0-or-later
// Find without Match Case against the Match Case path: a long query that
// almost matches everywhere, in a large text of one letter, both ways.
#include "ratio_reporter.h"
#include "text/document.h"
#include "text/find.h"
#include "text/layout.h"

#include <cstring>
#include <string>

namespace {

// 20 MB of lines of "a".
const tessavue::Document& oneLetter() {
    static const tessavue::Document doc = [] {
        std::string text;
        while (text.size() < 20'000'000) {
            text += std::string(79, 'a') + "\n";
        }
        tessavue::Document made;
        made.TextSize = static_cast<std::int32_t>(text.size());
        made.TextBuffer = std::make_unique<std::uint8_t[]>(text.size());
        std::memcpy(made.TextBuffer.get(), text.data(), text.size());
        made.LineTable.setLimited(false);
        tessavue::sort_lines(made, 92);
        return made;
    }();
    return doc;
}

void search(benchmark::State& state, const std::string& needle, bool matchCase, bool forward) {
    const tessavue::Document& doc = oneLetter();
    const tessavue::TextSearch query{needle, matchCase};
    for (auto _ : state) {
        const auto found = forward ? tessavue::FindForward(doc, query, 0, doc.TextSize)
                                   : tessavue::FindBackward(doc, query, 0, doc.TextSize);
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(state.iterations() * doc.TextSize);
}

const std::string Query = std::string(2000, 'A') + "b";
const std::string Exact = std::string(2000, 'a') + "b";

void MatchCaseLongQuery(benchmark::State& state) {
    search(state, Exact, true, true);
}
BENCHMARK(MatchCaseLongQuery)->Unit(benchmark::kMillisecond);

void AnyCaseLongQuery(benchmark::State& state) {
    search(state, Query, false, true);
}
BENCHMARK(AnyCaseLongQuery)->Unit(benchmark::kMillisecond);

void AnyCaseLongQueryBack(benchmark::State& state) {
    search(state, Query, false, false);
}
BENCHMARK(AnyCaseLongQueryBack)->Unit(benchmark::kMillisecond);

void MatchCaseLongQueryBack(benchmark::State& state) {
    search(state, Exact, true, false);
}
BENCHMARK(MatchCaseLongQueryBack)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return tessavue::bench::runWithRatios(argc, argv,
                                          {{"AnyCaseLongQuery", "MatchCaseLongQuery"},
                                           {"AnyCaseLongQueryBack", "MatchCaseLongQuery"},
                                           {"MatchCaseLongQueryBack", "MatchCaseLongQuery"}});
}
