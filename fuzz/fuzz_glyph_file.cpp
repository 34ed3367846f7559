// SPDX-License-Identifier: GPL-3.0-or-later
// Loads arbitrary glyph files and checks what the viewer relies on: whole
// records land in their glyphs in order, a record that is only partly there
// leaves its glyph alone, a short file is reported as such, and nothing
// after record 7426 matters.
//
// A whole glyph file is far longer than the inputs libFuzzer makes, so an
// input describes its file: the first three bytes give the file's length
// (up to some records past the last one), and the rest is repeated to fill
// it. Short inputs still give every small file byte for byte.
#include "base/run_time_error.h"
#include "glyphs/fonts.h"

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
// Lengths from empty to 256 records past the last.
constexpr std::size_t LongestFile = FileBytes + 256 * GlyphTable::GlyphBytes;

// A fixed folder for the process, made for each input and removed after
// it, so that nothing stays behind however the fuzzer ends.
const fs::path& folder() {
    static const fs::path path =
        fs::temp_directory_path() / ("tessavue-fuzz-glyphs-" + std::to_string(::getpid()));
    return path;
}

std::vector<std::uint8_t> fileOf(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return {};
    }
    const std::size_t length =
        (std::size_t{data[0]} << 16 | std::size_t{data[1]} << 8 | data[2]) % (LongestFile + 1);
    data += 3;
    size -= 3;
    std::vector<std::uint8_t> file(length, 0);
    for (std::size_t i = 0; size > 0 && i < length; ++i) {
        file[i] = data[i % size];
    }
    return file;
}

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::abort(); // the check below would be meaningless
    }
}

} // namespace

// The table's records end to end, as the file holds them.
std::vector<std::uint8_t> bytesOf(const GlyphTable& table) {
    std::vector<std::uint8_t> bytes;
    for (int k = 1; k <= GlyphTable::GlyphCount; ++k) {
        bytes.insert(bytes.end(), table.glyph(k).begin(), table.glyph(k).end());
    }
    return bytes;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> file = fileOf(data, size);
    fs::create_directories(folder());
    writeFile(folder() / tessavue::SimplifiedFontFile, file);
    tessavue::FontFiles fonts;
    fonts.FontDir = folder().string() + "/";
    static const auto table = std::make_unique<GlyphTable>();
    for (int k = 1; k <= GlyphTable::GlyphCount; ++k) {
        table->glyph(k).fill(Fill);
    }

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
    if (shortFile != (file.size() < FileBytes)) {
        std::abort();
    }
    const std::size_t kept =
        std::min(file.size(), FileBytes) / GlyphTable::GlyphBytes * GlyphTable::GlyphBytes;
    const std::vector<std::uint8_t> loaded = bytesOf(*table);
    if (kept > 0 && std::memcmp(loaded.data(), file.data(), kept) != 0) {
        std::abort();
    }
    static const std::vector<std::uint8_t> untouched(FileBytes, Fill);
    if (std::memcmp(loaded.data() + kept, untouched.data(), FileBytes - kept) != 0) {
        std::abort();
    }
    return 0;
}
