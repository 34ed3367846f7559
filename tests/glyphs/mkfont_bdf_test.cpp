// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/bdf_font.h"

#include <gtest/gtest.h>
#include <sstream>

namespace tessavue::mkfont {
namespace {

// A BDF font with the given header lines and glyphs.
std::string bdf(const std::string& header, const std::string& glyphs) {
    return "STARTFONT 2.1\nFONT test\nSIZE 16 75 75\n" + header + "\n" + glyphs + "ENDFONT\n";
}

const std::string UnicodeHeader = "FONTBOUNDINGBOX 16 16 0 -2\nSTARTPROPERTIES 3\n"
                                  "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n"
                                  "FONT_ASCENT 14\nENDPROPERTIES\nCHARS 2";
// There is no FONT_ASCENT here, so the cell has to follow from the bounding box: 16 rows that
// start 2 below the baseline put the top at 14, the ascent that UnicodeHeader states.
const std::string GbHeader = "FONTBOUNDINGBOX 16 16 0 -2\nSTARTPROPERTIES 1\n"
                             "CHARSET_REGISTRY \"GB2312.80&GB8565.88\"\nENDPROPERTIES";

// `body` starts on the glyph's fourth line and must end in a newline, or ENDCHAR would join its
// last line.
std::string glyph(int encoding, const std::string& body) {
    return "STARTCHAR g\nENCODING " + std::to_string(encoding) + "\nSWIDTH 1000 0\n" + body +
           "ENDCHAR\n";
}

// A full 16 x 16 glyph whose only ink is the top left and bottom right pixel.
const std::string Corners = "DWIDTH 16 0\nBBX 16 16 0 -2\nBITMAP\n8000\n" + [] {
    // 14 empty rows between 8000 and 0001 make up the 16 that the BBX announces.
    std::string rows;
    for (int i = 0; i < 14; ++i) {
        rows += "0000\n";
    }
    return rows;
}() + "0001\n";

SourceFont readBdf(const std::string& text) {
    std::istringstream in(text);
    Gb2312 gb2312;
    return readBdfFont(in, "test.bdf", gb2312);
}

// The FontError text, or "" when the font reads. Any other exception passes through and fails the
// test.
std::string bdfError(const std::string& text) {
    try {
        readBdf(text);
    } catch (const FontError& error) {
        return error.what();
    }
    return "";
}

TEST(MkfontBdf, PlacesGlyphsByTheirBoxes) {
    // A 3 x 2 glyph 1 pixel right of the origin, its bottom row on the
    // baseline (cell row 13, as the ascent is 14); and a half-width glyph.
    const SourceFont font = readBdf(
        bdf(UnicodeHeader, glyph(0x4E2D, "DWIDTH 16 0\nBBX 3 2 1 0\nBITMAP\nE0\nA0\n") +
                               glyph(0x41, "DWIDTH 8 0\nBBX 8 3 0 -2\nBITMAP\nFF\n81\n42\n") +
                               glyph(-1, Corners)));
    // The third glyph, with ENCODING -1, has no code to be stored under and is left out.
    ASSERT_EQ(font.size(), 2U);
    const SourceGlyph& wide = font.at(0x4E2D);
    EXPECT_EQ(wide.width, 16);
    // E0 is 111 in its top three bits; one pixel further right that is 0111, or 0x7000. The box
    // has 2 rows and ends at row 13, so its first is row 12.
    EXPECT_EQ(wide.rows[12], 0x7000);
    EXPECT_EQ(wide.rows[13], 0x5000);
    EXPECT_EQ(wide.rows[11] | wide.rows[14], 0);
    const SourceGlyph& narrow = font.at(U'A');
    EXPECT_EQ(narrow.width, 8);
    // Half-width rows sit in the high byte. This box is 3 rows high from 2 below the baseline, so
    // it fills rows 13 to 15.
    EXPECT_EQ(narrow.rows[13], 0xFF00);
    EXPECT_EQ(narrow.rows[15], 0x4200);
}

TEST(MkfontBdf, Gb2312FontsAreIndexedByTheirCode) {
    // 0x3021 and 0xB0A1 are both the pair B0A1 (U+554A); 0x41 is no pair.
    const SourceFont font =
        readBdf(bdf(GbHeader, glyph(0x3021, Corners) + glyph(0xD6D0, Corners) +
                                  glyph(0x41, Corners) + glyph(0x2A21, Corners)));
    // 0x2A21 drops out as well: with the high bits set it is AAA1, in a row to which GB2312
    // assigns no characters.
    ASSERT_EQ(font.size(), 2U);
    EXPECT_EQ(font.at(0x554A).rows[0], 0x8000);
    EXPECT_EQ(font.at(0x554A).rows[15], 0x0001);
    EXPECT_TRUE(font.contains(0x4E2D)); // D6D0 in the 8-bit form
}

TEST(MkfontBdf, MalformedFontsNameTheirLine) {
    const std::string oneGlyph = glyph(0x4E2D, Corners);
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"FONT x\n", "test.bdf:1: a BDF font begins with STARTFONT"},
        {bdf("CHARSET_REGISTRY \"ISO10646\"", oneGlyph), "test.bdf:5: FONTBOUNDINGBOX is missing"},
        {bdf("FONTBOUNDINGBOX 16 16 0 -2", oneGlyph),
         "test.bdf:5: the font has no CHARSET_REGISTRY"},
        {bdf("FONTBOUNDINGBOX 16 16 0 -2\nCHARSET_REGISTRY \"ISO8859\"", oneGlyph),
         "test.bdf:6: CHARSET_REGISTRY \"ISO8859\" is neither"},
        {bdf("FONTBOUNDINGBOX 24 24 0 -4\nCHARSET_REGISTRY \"ISO10646\"", oneGlyph),
         "test.bdf:6: the font's cells are 24 x 24 pixels"},
        {bdf("FONTBOUNDINGBOX 16 x 0 -2", oneGlyph),
         "test.bdf:4: FONTBOUNDINGBOX needs a whole number"},
        {bdf(UnicodeHeader, glyph(0x4E2D, "BBX 16 2 0 0\nBITMAP\n8000\n")),
         "test.bdf:17: the glyph has 1 bitmap rows, its BBX says 2"},
        {bdf(UnicodeHeader, glyph(0x4E2D, "BBX 16 1 0 0\nBITMAP\n80\n")),
         "test.bdf:16: a bitmap row needs 4 hex digits"},
        {bdf(UnicodeHeader, glyph(0x4E2D, "BBX 16 1 0 0\nBITMAP\n80zz\n")),
         "test.bdf:16: a bitmap row needs 4 hex digits"},
        {bdf(UnicodeHeader, "STARTCHAR g\nBBX 0 0 0 0\nBITMAP\nENDCHAR\n"),
         "test.bdf:14: the glyph has no ENCODING"},
        {bdf(UnicodeHeader, "STARTCHAR g\nENCODING 1\nSTARTCHAR h\n"),
         "test.bdf:13: STARTCHAR before the ENDCHAR"},
        {bdf(UnicodeHeader, "ENCODING 1\n"), "test.bdf:11: ENCODING outside a glyph"},
        {"STARTFONT 2.1\n" + UnicodeHeader + "\nSTARTCHAR g\nENCODING 1\nBITMAP\n0000\n",
         "test.bdf:12: the font ends inside a glyph"},
        {"STARTFONT 2.1\n" + UnicodeHeader + "\n" + oneGlyph,
         "test.bdf:31: the font ends before ENDFONT"},
        {bdf(UnicodeHeader, ""), "test.bdf: no glyphs"},
        // Numbers whose sum or negation does not fit 32 bits must not wrap
        // into a cell that looks like 16 pixels.
        {bdf("FONTBOUNDINGBOX 16 16 0 -2\nFONT_ASCENT 2147483647\nFONT_DESCENT 1\n"
             "CHARSET_REGISTRY \"ISO10646\"",
             oneGlyph),
         "test.bdf:8: the font's cells are 16 x 2147483648 pixels"},
        {bdf("FONTBOUNDINGBOX 16 2147483647 0 -2147483648\nCHARSET_REGISTRY \"ISO10646\"",
             oneGlyph),
         "test.bdf:6: the font's cells are 16 x 2147483647 pixels"},
        {bdf("FONTBOUNDINGBOX 16 16 0 -2147483648\nFONT_ASCENT 2147483647\n"
             "CHARSET_REGISTRY \"ISO10646\"",
             oneGlyph),
         "test.bdf:7: the font's cells are 16 x 4294967295 pixels"},
    };
    for (const auto& c : cases) {
        // Only the start is compared, so a message may go on after the expected part. A font that
        // reads gives "", which equals none of the expected texts.
        EXPECT_EQ(bdfError(c.text).substr(0, c.error.size()), c.error) << c.text;
    }
}

} // namespace
} // namespace tessavue::mkfont
