// SPDX-License-Identifier: GPL-3.0-or-later
// A simplified text shown in traditional characters by OpenCC's phrases
// (s2t), as the viewer converts it on every core, against the opencc
// program converting the same text, in UTF-8, from file to file.
#include "ratio_reporter.h"
#include "sample_text.h"
#include "text/encoding/own_pairs.h"
#include "text/encoding/script_form.h"
#include "text/encoding/to_gb2312.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace tessavue;

// About 200 MB of UTF-8: paragraphs of GB2312's first level of characters
// (those of everyday text), words of Latin letters and spaces, as
// sample_text's novels, held as the viewer holds them in GB2312.
const Document& simplifiedNovel() {
    static const Document doc = bench::documentOf(bench::novel(140'000'000, 29));
    return doc;
}

// The same text in UTF-8, in a folder of its own, for opencc.
class OpenccInput {
public:
    OpenccInput() {
        char name[] = "/tmp/tessavue-bench-script-XXXXXX";
        if (::mkdtemp(name) != nullptr) {
            folder_ = name;
            const Document& doc = simplifiedNovel();
            std::ofstream(file()) << encoding::Utf8OfText(doc, doc.textShown());
        }
    }
    ~OpenccInput() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string file() const { return (folder_ / "novel.txt").string(); }
    std::string output() const { return (folder_ / "converted.txt").string(); }
    std::uintmax_t bytes() const {
        std::error_code unknown;
        return std::filesystem::file_size(file(), unknown);
    }

private:
    std::filesystem::path folder_;
};

const OpenccInput& openccInput() {
    static const OpenccInput input;
    return input;
}

// Runs opencc -c s2t.json -i IN -o OUT; false when it cannot be run.
bool runOpencc() {
    const std::string in = openccInput().file();
    const std::string out = openccInput().output();
    const char* args[] = {"opencc", "-c", "s2t.json", "-i", in.c_str(), "-o", out.c_str(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, "opencc", nullptr, nullptr, const_cast<char* const*>(args),
                       environ) != 0) {
        return false;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void OpenccProgram_S2t(benchmark::State& state) {
    const std::uintmax_t bytes = openccInput().bytes();
    for (auto _ : state) {
        if (!runOpencc()) {
            state.SkipWithError("opencc could not be run (Debian's package opencc)");
            break;
        }
    }
    state.counters["utf8_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(OpenccProgram_S2t)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void ScriptForm_Traditional(benchmark::State& state) {
    const Document& doc = simplifiedNovel();
    std::int64_t changed = 0;
    for (auto _ : state) {
        const encoding::ScriptForm form = encoding::MakeScriptForm(
            doc, encoding::Script::Traditional, encoding::ConversionThreads());
        changed = form.changed;
        benchmark::DoNotOptimize(form.shown.TextBuffer.get());
    }
    state.counters["gb2312_MB"] = static_cast<double>(doc.TextSize) / 1e6;
    state.counters["changed"] = static_cast<double>(changed);
}
BENCHMARK(ScriptForm_Traditional)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return tessavue::bench::runWithRatios(argc, argv,
                                          {{"ScriptForm_Traditional/iterations:1/real_time",
                                            "OpenccProgram_S2t/iterations:1/real_time"}});
}
