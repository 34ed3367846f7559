// SPDX-License-Identifier: GPL-3.0-or-later
// Reads and lays out FILE once, as the viewer's first open does in a new
// process: the text and its line table go into memory never touched
// before; with --no-line-limit, as the viewer lays out texts of any length.
// Prints "load <ns from before reading to after laying out> peak <kB>".
#include "process_probe.h"
#include "text/layout.h"
#include "text/text_buffer.h"

#include <cstdio>
#include <exception>
#include <string_view>

int main(int argc, char* argv[]) {
    const bool noLimit = argc == 3 && std::string_view(argv[1]) == "--no-line-limit";
    if (argc != 2 && !noLimit) {
        std::fputs("usage: bench_first_load [--no-line-limit] FILE\n", stderr);
        return 2;
    }
    using namespace tessavue;
    try {
        Document doc;
        doc.LineTable.setLimited(!noLimit);
        const std::int64_t start = bench::monotonicNanoseconds();
        LoadTextFile(doc, argv[argc - 1]);
        sort_lines(doc, 92);
        const std::int64_t elapsed = bench::monotonicNanoseconds() - start;
        std::printf("load %lld peak %ld\n", static_cast<long long>(elapsed),
                    bench::peakResidentKilobytes());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
