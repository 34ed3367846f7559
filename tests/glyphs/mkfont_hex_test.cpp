// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/hex_font.h"

#include <gtest/gtest.h>
#include <sstream>

namespace tessavue::mkfont {
namespace {

SourceFont readHex(const std::string& text) {
    std::istringstream in(text);
    return readHexFont(in, "test.hex");
}

// The error text for `text`, or "" when it reads.
std::string hexError(const std::string& text) {
    try {
        readHex(text);
    } catch (const FontError& error) {
        return error.what();
    }
    return "";
}

const std::string Narrow = "00000000182442817E81818181810000"; // 8 wide
const std::string Wide = std::string(60, '0') + "8001";        // 16 wide, last row

TEST(MkfontHex, ReadsNarrowAndWideGlyphs) {
    // The line ends are mixed: CR LF, an empty line, LF, and none at the end. 96 digits are 16
    // rows of 6, a glyph 24 pixels wide.
    const SourceFont font = readHex("0041:" + Narrow + "\r\n\n4E2D:" + Wide + "\n" +
                                    "1F600:" + std::string(96, 'F') + "\n" + "2018:" + Narrow);
    ASSERT_EQ(font.size(), 3U); // the 24-pixel glyph is left out
    const SourceGlyph& a = font.at(U'A');
    EXPECT_EQ(a.width, 8);
    // A narrow glyph has two digits a row, so row 4 is the ninth and tenth digit, 18, kept in the
    // high byte as 0x1800.
    EXPECT_EQ(a.rows[4], 0x1800);
    EXPECT_EQ(a.rows[7], 0x8100);
    EXPECT_EQ(a.rows[15], 0x0000);
    const SourceGlyph& wide = font.at(0x4E2D);
    EXPECT_EQ(wide.width, 16);
    EXPECT_EQ(wide.rows[15], 0x8001);
    EXPECT_EQ(wide.rows[0], 0);
    EXPECT_TRUE(font.contains(0x2018)); // last line without a newline
}

TEST(MkfontHex, MalformedLinesNameTheirLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"0041:" + Narrow + "\n0042" + Narrow, "test.hex:2: expected CODE:DIGITS"},
        {"xyz:" + Narrow, "test.hex:1: the code point"},
        {":" + Narrow, "test.hex:1: the code point"},
        {"110000:" + Narrow, "test.hex:1: the code point"},
        {"0041:" + Narrow.substr(1), "test.hex:1: a glyph needs 32 or 64 hex digits"},
        {"0041:" + Narrow + "0", "test.hex:1: a glyph needs 32 or 64 hex digits"},
        {"0041:", "test.hex:1: a glyph needs 32 or 64 hex digits"},
        {"\n\n0041:" + Narrow.substr(0, 31) + "g", "test.hex:3: the bitmap after the colon"},
        {"0041: " + Narrow, "test.hex:1: the bitmap after the colon"},
        {"", "test.hex: no glyphs"},
        {"1F600:" + std::string(128, '0'), "test.hex: no glyphs"},
    };
    for (const auto& c : cases) {
        // The expected text is only the start of the message, and "" from a font that reads does
        // not match it.
        EXPECT_EQ(hexError(c.text).substr(0, c.error.size()), c.error) << c.text;
    }
}

} // namespace
} // namespace tessavue::mkfont
