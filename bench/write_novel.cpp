// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the benchmarks' sample novel, for the scripts that time the
// viewer beside other programs.
//   bench_write_novel MEGABYTES gb2312|gb18030 PATH
#include "sample_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: bench_write_novel MEGABYTES gb2312|gb18030 PATH\n", stderr);
        return 2;
    }
    const auto bytes = static_cast<std::size_t>(std::atol(argv[1])) * 1024 * 1024;
    const bool gb18030 = std::strcmp(argv[2], "gb18030") == 0;
    const std::string text =
        gb18030 ? tessavue::bench::novelInGb18030(bytes, 28) : tessavue::bench::novel(bytes, 28);
    std::ofstream out(argv[3], std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return out ? 0 : 1;
}
