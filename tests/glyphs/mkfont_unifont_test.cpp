// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/mkfont_options.h"
#include "mkfont/mkfont_run.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>

namespace tessavue::mkfont {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// Unifont's own bitmap of `code` as the 32 bytes of a 16-pixel glyph, read
// straight from the .hex line.
std::string unifontGlyph(const std::string& code) {
    std::ifstream in(DefaultInput);
    std::string line;
    while (std::getline(in, line)) {
        // The colon makes the whole code match, not just the start of a longer one. The comparison
        // is of text, so the code must be written as in the file, with capital hex digits.
        if (line.starts_with(code + ":")) {
            std::string bytes;
            for (std::size_t at = code.size() + 1; at + 1 < line.size(); at += 2) {
                bytes += static_cast<char>(std::stoi(line.substr(at, 2), nullptr, 16));
            }
            return bytes;
        }
    }
    // Also the result when the file cannot be opened.
    return {};
}

// Gives an empty string unless the file holds exactly 7426 records of 32 bytes, 237632 in all, so
// a missing or cut file fails the comparison with a real glyph. k counts from 1.
std::string record(const fs::path& file, int k) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return bytes.size() == 7426 * 32 ? bytes.substr(static_cast<std::size_t>(k - 1) * 32, 32) : "";
}

TEST(MkfontUnifont, RecordsMatchUnifontAndOpenCC) {
    if (!fs::exists(DefaultInput)) {
        GTEST_SKIP() << DefaultInput << " is not installed";
    }
    TempDir dir;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runMkfont({"--output", dir.path().string()}, out, err), 0) << err.str();
    const std::string zhong = unifontGlyph("4E2D");
    // Needed before the comparisons: a glyph not found and a file of the wrong size both give an
    // empty string, and the two would compare equal.
    ASSERT_EQ(zhong.size(), 32U);
    EXPECT_EQ(record(dir.file("cclib.16"), 4278), zhong); // 中, D6D0
    EXPECT_EQ(record(dir.file("cclibf.16"), 4278), zhong);
    // The record number comes from the simplified pair in both files: C2ED is row 34, cell 77, so
    // (34 - 9) * 94 + 77 = 2427. Only the glyph stored there differs.
    EXPECT_EQ(record(dir.file("cclib.16"), 2427), unifontGlyph("9A6C"));  // 马, C2ED
    EXPECT_EQ(record(dir.file("cclibf.16"), 2427), unifontGlyph("99AC")); // 馬
}

} // namespace
} // namespace tessavue::mkfont
