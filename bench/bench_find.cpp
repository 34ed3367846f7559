// SPDX-License-Identifier: GPL-3.0-or-later
// Find without Match Case against the Match Case path: a long query that
// almost matches everywhere, in a large text of one letter, both ways. And
// find in a converted traditional text in the simplified set, where a query
// is every way of writing it, against memmem of one of them.
#include "ratio_reporter.h"
#include "text/document.h"
#include "text/encoding/own_pairs.h"
#include "text/encoding/text_encoding.h"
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

// Found once, 15% into the text, written in its traditional forms.
constexpr const char* Far = "劍氣長存，萬裏無雲\n";

// 20 MB of a traditional text in UTF-8, converted as the viewer holds it: 劒
// and 劍 (which GB2312 lacks) among GB2312's own characters.
const tessavue::Document& convertedText() {
    static const tessavue::Document doc = [] {
        std::string utf8;
        while (utf8.size() < 20'000'000) {
            utf8 += "他拔出長劍，又看了看那把舊劒，說道：「萬里之外，自有天地。」\n";
            if (utf8.size() >= 3'000'000 && utf8.size() < 3'000'100) {
                utf8 += Far;
            }
        }
        tessavue::Document made;
        made.TextSize = static_cast<std::int32_t>(utf8.size());
        made.TextBuffer = std::make_unique<std::uint8_t[]>(utf8.size());
        std::memcpy(made.TextBuffer.get(), utf8.data(), utf8.size());
        tessavue::encoding::ConvertText(made, tessavue::encoding::Encoding::Utf8);
        return made;
    }();
    return doc;
}

// A query the text does not hold, so that the whole text is searched.
constexpr const char* Absent = "剑魂";

void MemmemConverted(benchmark::State& state) {
    const tessavue::Document& doc = convertedText();
    const std::string needle = tessavue::encoding::QueryNeedles(doc, Absent, false).front();
    for (auto _ : state) {
        benchmark::DoNotOptimize(::memmem(doc.TextBuffer.get(),
                                          static_cast<std::size_t>(doc.TextSize), needle.data(),
                                          needle.size()));
    }
    state.SetBytesProcessed(state.iterations() * doc.TextSize);
}
BENCHMARK(MemmemConverted)->Unit(benchmark::kMillisecond);

void FindConvertedSimplifiedSet(benchmark::State& state) {
    const tessavue::Document& doc = convertedText();
    for (auto _ : state) {
        const auto needles = tessavue::encoding::QueryNeedles(doc, Absent, true);
        benchmark::DoNotOptimize(tessavue::FindNextOfAny(doc, needles, true, 0, true));
    }
    state.SetBytesProcessed(state.iterations() * doc.TextSize);
}
BENCHMARK(FindConvertedSimplifiedSet)->Unit(benchmark::kMillisecond);

// The query in the simplified set, found through every way of writing it.
void findSimplified(benchmark::State& state, const char* query) {
    const tessavue::Document& doc = convertedText();
    const auto needles = tessavue::encoding::QueryNeedles(doc, query, true);
    state.counters["needles"] = static_cast<double>(needles.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessavue::FindNextOfAny(doc, needles, true, 0, true));
    }
    state.SetBytesProcessed(state.iterations() * doc.TextSize);
}

// Four characters with other forms, absent: the whole text is read.
void FindConvertedSimplifiedSetAbsent(benchmark::State& state) {
    findSimplified(state, "剑魂万里");
}
BENCHMARK(FindConvertedSimplifiedSetAbsent)->Unit(benchmark::kMillisecond);

// Four characters with other forms, first found 15% into the text.
void FindConvertedSimplifiedSetFar(benchmark::State& state) {
    findSimplified(state, "剑气长存");
}
BENCHMARK(FindConvertedSimplifiedSetFar)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return tessavue::bench::runWithRatios(argc, argv,
                                          {{"AnyCaseLongQuery", "MatchCaseLongQuery"},
                                           {"AnyCaseLongQueryBack", "MatchCaseLongQuery"},
                                           {"MatchCaseLongQueryBack", "MatchCaseLongQuery"},
                                           {"FindConvertedSimplifiedSet", "MemmemConverted"},
                                           {"FindConvertedSimplifiedSetAbsent", "MemmemConverted"},
                                           {"FindConvertedSimplifiedSetFar", "MemmemConverted"}});
}
