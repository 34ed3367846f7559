// SPDX-License-Identifier: GPL-3.0-or-later
// The default glyph files set Chinese punctuation where simplified Chinese
// typesetting sets it, and keep every hanzi exactly as Unifont draws it.
#include "mkfont/glyph_records.h"
#include "mkfont/mkfont_options.h"
#include "mkfont/mkfont_run.h"
#include "mkfont/symbol_placement.h"
#include "support/temp_dir.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace tessavue::mkfont {
namespace {

namespace fs = std::filesystem;

using Cell = std::array<std::uint16_t, 16>;

// Starts inside out, so the first ink pixel sets all four edges through min and max. A cell
// without ink keeps right < left, which is how the caller tells that there is none.
struct Box {
    int left = 16, right = -1, top = 16, bottom = -1;
};

Box inkBox(const Cell& cell) {
    Box box;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Bit 15 is the leftmost pixel: 0x8000 gives x = 0 and 0x0001 gives x = 15.
            if ((cell[static_cast<std::size_t>(y)] >> (15 - x)) & 1U) {
                box = {std::min(box.left, x), std::max(box.right, x), std::min(box.top, y),
                       std::max(box.bottom, y)};
            }
        }
    }
    return box;
}

// The default files, made once for all the tests here.
const std::string& defaultFile(const char* name) {
    // A static local is initialised on the first call only, so mkfont runs once. Both files are
    // read into memory while the folder still exists, and the returned reference stays valid for
    // later tests. A name other than the two below makes at() throw.
    static const std::map<std::string, std::string> files = [] {
        testing::TempDir dir;
        std::ostringstream out;
        std::ostringstream err;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda must
        // return the map.
        EXPECT_EQ(runMkfont({"--output", dir.path().string()}, out, err), 0) << err.str();
        std::map<std::string, std::string> read;
        for (const char* file : {"cclib.16", "cclibf.16"}) {
            std::ifstream in(dir.file(file), std::ios::binary);
            read[file] = {std::istreambuf_iterator<char>(in), {}};
        }
        return read;
    }();
    return files.at(name);
}

// Works the record out by arithmetic, without GlyphIndex, so the test does not lean on the code
// that it checks. Rows and cells count from 1. Rows 1 to 7 come first and row 16 follows them
// directly, hence row - 9: 0xA3AC is row 3, cell 12, so 2 * 94 + 12 = 200, and 0xB0A1 is row 16,
// cell 1, so 7 * 94 + 1 = 659. Rows 8 to 15 must not be passed, as row 8 would land on the records
// of row 16.
int recordOf(std::uint16_t pair) {
    const int row = (pair >> 8) - 0xA0;
    const int cell = (pair & 0xFF) - 0xA0;
    return (row < 16 ? row - 1 : row - 9) * 94 + cell;
}

Cell cellOf(const std::string& file, int k) {
    Cell cell{};
    for (std::size_t y = 0; y < 16; ++y) {
        // Records count from 1 and take 32 bytes, two for each row: row 8 of record 200 starts at
        // 199 * 32 + 16 = 6384.
        const auto at = static_cast<std::size_t>(k - 1) * 32 + 2 * y;
        // The left byte of a row comes first. The casts to unsigned keep a char of 0x80 or more
        // from being sign-extended over the other byte.
        cell[y] = static_cast<std::uint16_t>(static_cast<std::uint8_t>(file[at]) << 8 |
                                             static_cast<std::uint8_t>(file[at + 1]));
    }
    return cell;
}

// Only answers the question, since GTEST_SKIP returns from the function it stands in and so has to
// be in the test body itself.
bool skipWithoutUnifont() {
    return !fs::exists(DefaultInput);
}

TEST(MkfontSymbols, PunctuationSitsWhereChineseTypesettingSetsIt) {
    if (skipWithoutUnifont()) {
        GTEST_SKIP() << DefaultInput << " is not installed";
    }
    struct Case {
        const char* sign;
        std::uint16_t pair;
        SymbolRule rule;
    };
    const Case cases[] = {
        {"、", 0xA1A2, SymbolRule::LowerLeft}, {"。", 0xA1A3, SymbolRule::LowerLeft},
        {"，", 0xA3AC, SymbolRule::LowerLeft}, {"：", 0xA3BA, SymbolRule::LeftHalf},
        {"；", 0xA3BB, SymbolRule::LeftHalf},  {"！", 0xA3A1, SymbolRule::LeftHalf},
        {"？", 0xA3BF, SymbolRule::LeftHalf},  {"“", 0xA1B0, SymbolRule::Opening},
        {"‘", 0xA1AE, SymbolRule::Opening},    {"《", 0xA1B6, SymbolRule::Opening},
        {"〈", 0xA1B4, SymbolRule::Opening},   {"「", 0xA1B8, SymbolRule::Opening},
        {"『", 0xA1BA, SymbolRule::Opening},   {"【", 0xA1BE, SymbolRule::Opening},
        {"〔", 0xA1B2, SymbolRule::Opening},   {"（", 0xA3A8, SymbolRule::Opening},
        {"”", 0xA1B1, SymbolRule::Closing},    {"’", 0xA1AF, SymbolRule::Closing},
        {"》", 0xA1B7, SymbolRule::Closing},   {"〉", 0xA1B5, SymbolRule::Closing},
        {"」", 0xA1B9, SymbolRule::Closing},   {"』", 0xA1BB, SymbolRule::Closing},
        {"】", 0xA1BF, SymbolRule::Closing},   {"〕", 0xA1B3, SymbolRule::Closing},
        {"）", 0xA3A9, SymbolRule::Closing},   {"…", 0xA1AD, SymbolRule::Ellipsis},
        {"—", 0xA1AA, SymbolRule::Dash},       {"Ａ", 0xA3C1, SymbolRule::Centred},
        {"ｚ", 0xA3FA, SymbolRule::Centred},   {"０", 0xA3B0, SymbolRule::Centred},
        {"９", 0xA3B9, SymbolRule::Centred},   {"Ｍ", 0xA3CD, SymbolRule::Centred},
    };
    for (const char* file : {"cclib.16", "cclibf.16"}) {
        for (const Case& c : cases) {
            // The rule chosen for the pair is checked before the ink, so a wrong rule and a wrong
            // placement show up as separate failures.
            EXPECT_EQ(symbolRule({static_cast<std::uint8_t>(c.pair >> 8),
                                  static_cast<std::uint8_t>(c.pair & 0xFF)}),
                      c.rule)
                << c.sign;
            const Cell cell = cellOf(defaultFile(file), recordOf(c.pair));
            const Box box = inkBox(cell);
            // Without this a blank cell would pass several checks below: its right edge of -1 is
            // <= 7 and its top of 16 is >= 8.
            ASSERT_GE(box.right, box.left) << c.sign << " has no ink in " << file;
            const std::string what = std::string(c.sign) + " in " + file;
            switch (c.rule) {
            case SymbolRule::LowerLeft:
                EXPECT_TRUE(box.right <= 7 && box.top >= 8) << what;
                break;
            case SymbolRule::LeftHalf:
                EXPECT_LE(box.right, 7) << what;
                break;
            case SymbolRule::Opening:
                // left + right is twice the middle of the ink, which avoids halves. The middle of
                // the cell itself is 7.5, a sum of 15.
                EXPECT_GE(box.left + box.right, 18) << what << ": its middle at x >= 9";
                break;
            case SymbolRule::Closing:
                EXPECT_LE(box.left + box.right, 12) << what << ": its middle at x <= 6";
                break;
            case SymbolRule::Centred:
                // Allows the middle of the ink to lie up to 1.5 pixels from that of the cell. Ink
                // in columns 4 to 10 sums to 14, which is 1 off and passes.
                EXPECT_LE(std::abs(box.left + box.right - 15), 3) << what;
                break;
            case SymbolRule::Dash: {
                EXPECT_TRUE(box.top >= 5 && box.bottom <= 10) << what;
                // The stroke must fill all 16 columns, so that two dashes in a row join without a
                // gap.
                EXPECT_EQ(cell[static_cast<std::size_t>(box.top)], 0xFFFF) << what;
                break;
            }
            case SymbolRule::Ellipsis: {
                EXPECT_TRUE(box.top >= 5 && box.bottom <= 10) << what;
                // The dots' left edges across "……", and the steps between.
                std::vector<int> starts;
                for (int x = 0; x < 32; ++x) {
                    // Tells whether a column has ink between the top and bottom of the dots. at %
                    // 16 lays the same cell out twice, side by side, so the step across the border
                    // between two signs is measured too.
                    const auto column = [&cell, &box](int at) {
                        bool ink = false;
                        for (int y = box.top; y <= box.bottom; ++y) {
                            ink =
                                ink || ((cell[static_cast<std::size_t>(y)] >> (15 - at % 16)) & 1U);
                        }
                        return ink;
                    };
                    // A dot starts where a column has ink and the one to its left has none, so a
                    // dot two pixels wide counts once.
                    if (column(x) && (x == 0 || !column(x - 1))) {
                        starts.push_back(x);
                    }
                }
                ASSERT_EQ(starts.size(), 6U) << what;
                // Larger than any step within 32 columns, so the first step always replaces it.
                int least = 99;
                int most = 0;
                for (std::size_t i = 1; i < starts.size(); ++i) {
                    least = std::min(least, starts[i] - starts[i - 1]);
                    most = std::max(most, starts[i] - starts[i - 1]);
                }
                // The three steps from a dot to its copy in the next cell add up to 16, which
                // whole pixels cannot split evenly. Steps of 5, 5 and 6 are the closest, so a
                // difference of 1 has to pass.
                EXPECT_LE(most - least, 1) << what;
                break;
            }
            case SymbolRule::AsDrawn:
                break;
            }
        }
    }
}

// Unifont's own bitmap of every hanzi, read straight from the .hex file.
std::map<char32_t, std::string> unifontWideGlyphs() {
    std::map<char32_t, std::string> glyphs;
    std::ifstream in(DefaultInput);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        // 64 hex digits are 32 bytes, a glyph 16 pixels wide. Half-width glyphs have 32 digits and
        // are passed over, as are lines without a colon.
        if (colon == std::string::npos || line.size() - colon - 1 != 64) {
            continue;
        }
        std::string bytes;
        // Two digits make one byte, in the order of the file, which is also the byte order of a
        // record. The strings can therefore be compared directly.
        for (std::size_t at = colon + 1; at + 1 < line.size(); at += 2) {
            bytes += static_cast<char>(std::stoi(line.substr(at, 2), nullptr, 16));
        }
        glyphs[static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16))] = bytes;
    }
    return glyphs;
}

TEST(MkfontSymbols, EveryHanziIsUnifontsOwnInTheSimplifiedSet) {
    if (skipWithoutUnifont()) {
        GTEST_SKIP() << DefaultInput << " is not installed";
    }
    const auto unifont = unifontWideGlyphs();
    const std::string& file = defaultFile("cclib.16");
    int compared = 0;
    for (int k = FirstCharacterRecord; k <= 7426; ++k) {
        const auto code = CodePointOfPair(RecordPair(k));
        // Some pairs in these rows stand for no character. Records 659 to 7426 are 6768 pairs, of
        // which 6763 have one.
        if (!code) {
            continue;
        }
        const auto glyph = unifont.find(*code);
        ASSERT_NE(glyph, unifont.end()) << "record " << k;
        // Compares all 32 bytes, so a hanzi shifted by a single pixel fails.
        ASSERT_EQ(file.substr(static_cast<std::size_t>(k - 1) * 32, 32), glyph->second)
            << "record " << k;
        ++compared;
    }
    // Guards the skip above: if CodePointOfPair found nothing, the loop would compare nothing and
    // still pass.
    EXPECT_EQ(compared, 6763);
}

} // namespace
} // namespace tessavue::mkfont
