// SPDX-License-Identifier: GPL-3.0-or-later
// Turning a GB18030 novel into GB2312, against the C library's iconv
// decoding the same bytes into UTF-8.
#include "ratio_reporter.h"
#include "text/encoding/to_gb2312.h"
#include "text/encoding/utf8.h"

#include <iconv.h>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using namespace tessavue;

// A floor, not an exact size: novel() appends whole characters until it is reached, so the text
// can end up to 3 bytes past it.
constexpr std::size_t TextBytes = 20 * 1024 * 1024;

// Converts in a single iconv call, which suits short input: the output gets two bytes per input
// byte plus 16, and a call that returns -1 throws.
std::string converted(const std::string& in, const char* to, const char* from) {
    const iconv_t cd = ::iconv_open(to, from);
    std::string out(in.size() * 2 + 16, '\0');
    char* inPointer = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPointer = out.data();
    std::size_t outLeft = out.size();
    if (::iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1)) {
        throw std::runtime_error("the benchmark text does not convert");
    }
    ::iconv_close(cd);
    // iconv lowers outLeft by what it writes: 4 bytes in give a 24-byte buffer, and 20 left over
    // means a 4-byte result.
    out.resize(out.size() - outLeft);
    return out;
}

// A novel's mix, written in GB18030 bytes: mostly hanzi of GB2312 (its
// level-one rows, all filled) and punctuation, some ASCII words and line
// ends, a few characters of GBK beyond GB2312 and a few four-byte ones.
const std::string& novel() {
    static const std::string text = [] {
        // The fixed seed gives the same text on every run, so figures from different runs compare.
        std::mt19937 random(11);
        const std::string fourByte = converted(encoding::utf8Of(0x1F600), "GB18030", "UTF-8");
        const char* punctuation[] = {"\xA3\xAC", "\xA1\xA3", "\xA1\xA2",
                                     "\xA1\xB0", "\xA1\xB1", "\xA3\xBA"};
        std::string gb18030;
        gb18030.reserve(TextBytes + 8);
        while (gb18030.size() < TextBytes) {
            // Of 1000 draws about 820 give hanzi, 80 punctuation, 80 ASCII, 15 GBK and 5 four-byte
            // characters.
            const unsigned pick = random() % 1000;
            if (pick < 820) {
                // Lead bytes run from 0xB0 to 0xD6, stopping before row 0xD7, whose end is
                // unassigned; trail bytes run from 0xA1 to 0xFE.
                gb18030 += static_cast<char>(0xB0 + random() % 0x27);
                gb18030 += static_cast<char>(0xA1 + random() % 0x5E);
            } else if (pick < 900) {
                gb18030 += punctuation[random() % 6];
            } else if (pick < 980) {
                gb18030 += static_cast<char>(pick == 979 ? '\n' : 'a' + random() % 26);
            } else if (pick < 995) {
                // Leads 0x81 to 0x9F with trails 0x40 to 0x7E lie outside GB2312, whose bytes both
                // start at 0xA1, and avoid 0x7F, which is no trail byte.
                gb18030 += static_cast<char>(0x81 + random() % 0x1F);
                gb18030 += static_cast<char>(0x40 + random() % 0x3F);
            } else {
                gb18030 += fourByte;
            }
        }
        return gb18030;
    }();
    return text;
}

void IconvToUtf8(benchmark::State& state) {
    const std::string& text = novel();
    const iconv_t cd = ::iconv_open("UTF-8", "GB18030");
    // Twice the input is enough, as a two-byte character takes at most 3 bytes in UTF-8. Allocated
    // once, outside the timing.
    std::string out(text.size() * 2, '\0');
    for (auto _ : state) {
        // iconv advances these pointers and counts, so each pass must set them afresh.
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* o = out.data();
        std::size_t outLeft = out.size();
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(::iconv(cd, &in, &inLeft, &o, &outLeft));
        benchmark::ClobberMemory();
    }
    ::iconv_close(cd);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(IconvToUtf8)->Unit(benchmark::kMillisecond);

void ToGb2312(benchmark::State& state) {
    const std::string& text = novel();
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    encoding::to_gb2312(bytes.first(1000), encoding::Encoding::GB18030); // tables loaded
    for (auto _ : state) {
        // The result is made and destroyed within the pass, so that cost is timed too, while
        // IconvToUtf8 reuses one buffer.
        const encoding::Conversion result = encoding::to_gb2312(bytes, encoding::Encoding::GB18030);
        benchmark::DoNotOptimize(result.bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ToGb2312)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // These strings must match the registered function names.
    return tessavue::bench::runWithRatios(argc, argv, {{"ToGb2312", "IconvToUtf8"}});
}
