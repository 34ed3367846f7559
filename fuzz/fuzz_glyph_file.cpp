// Loads arbitrary bytes as a glyph file and checks what the viewer relies
// on: whole records land in their glyphs in order, a record that is only
// partly there leaves its glyph alone, a short file is reported as such, and
// nothing after record 7426 matters.
#include "glyphs/fonts.h"
#include "text/run_time_error.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tessavue::GlyphTable;

constexpr std::uint8_t Fill = 0xEE;
constexpr std::size_t FileBytes = std::size_t{GlyphTable::GlyphCount} * GlyphTable::GlyphBytes;

// A fixed folder for the process, made for each input and removed after
// it, so that nothing stays behind however the fuzzer ends.
const fs::path& folder() {
    static const fs::path path =
        fs::temp_directory_path() / ("tessavue-fuzz-glyphs-" + std::to_string(::getpid()));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fs::create_directories(folder());
    {
        std::ofstream out(folder() / tessavue::SimplifiedFontFile,
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    tessavue::FontFiles fonts;
    fonts.FontDir = folder().string() + "/";
    static const auto table = std::make_unique<GlyphTable>();
    std::memset(table->bytes(), Fill, FileBytes);

    bool shortFile = false;
    try {
        tessavue::LoadFont(fonts, true, *table);
    } catch (const tessavue::RunTimeError& error) {
        shortFile = std::strcmp(error.what(), tessavue::errors::ReadBeyondEnd) == 0;
        if (!shortFile) {
            std::abort();
        }
    }
    fs::remove_all(folder());
    if (shortFile != (size < FileBytes)) {
        std::abort();
    }
    const std::size_t kept =
        std::min(size, FileBytes) / GlyphTable::GlyphBytes * GlyphTable::GlyphBytes;
    if (std::memcmp(table->bytes(), data, kept) != 0) {
        std::abort();
    }
    static const std::vector<std::uint8_t> untouched(FileBytes, Fill);
    if (std::memcmp(table->bytes() + kept, untouched.data(), FileBytes - kept) != 0) {
        std::abort();
    }
    return 0;
}
