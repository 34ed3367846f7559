// SPDX-License-Identifier: GPL-3.0-or-later
// The chapter list of a long text with 100,000 chapters: opening the list
// window, its rows made and its first screen of titles drawn
// (OpenChapterList), against finding those chapters in the same text
// (FindChapters), which the list needs first and which is done once.
#include "page/client_area.h"
#include "ratio_reporter.h"
#include "reading/chapter_window.h"
#include "reading/chapters_room.h"
#include "text/encoding/chapter_pattern.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace tessavue;

constexpr int Chapters = 100000;

Document longText() {
    std::string bytes;
    for (int chapter = 1; chapter <= Chapters; ++chapter) {
        bytes += "Chapter " + std::to_string(chapter) + "\n";
        for (int line = 0; line < 20; ++line) {
            bytes += "A line of the chapter, long enough to read.\n";
        }
    }
    Document doc;
    doc.TextSize = static_cast<std::int32_t>(bytes.size());
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(bytes.size());
    std::memcpy(doc.TextBuffer.get(), bytes.data(), bytes.size());
    doc.FileName = "/texts/long.txt";
    return doc;
}

void FindChapters(benchmark::State& state) {
    const Document doc = longText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(encoding::DetectChaptersWith(doc, nullptr));
    }
}
BENCHMARK(FindChapters)->Unit(benchmark::kMillisecond);

void OpenChapterList(benchmark::State& state) {
    QMainWindow window;
    auto* page = new PageView;
    window.setCentralWidget(page);
    window.resize(789, 530);
    window.show();
    page->showText(longText(), {}, false);
    ReadingSettings reading;
    for (auto _ : state) {
        state.PauseTiming();
        auto room = std::make_unique<ChaptersRoom>(*page, reading);
        // The chapters found, as they are once before the list opens.
        room->findChild<QAction*>(QStringLiteral("nextChapter"))->trigger();
        page->goToLine(1);
        state.ResumeTiming();
        room->findChild<QAction*>(QStringLiteral("chapters"))->trigger();
        QApplication::processEvents();
        benchmark::DoNotOptimize(room->chapterWindow());
        state.PauseTiming();
        delete room->chapterWindow();
        room.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenChapterList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return bench::runWithRatios(argc, argv, {{"OpenChapterList", "FindChapters"}});
}
