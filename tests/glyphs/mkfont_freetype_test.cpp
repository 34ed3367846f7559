// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts read through FreeType: glyphs placed by their boxes, fonts indexed
// by Unicode or by GB2312, clear errors, and Unifont's PCF and BDF forms
// giving the glyph files its .hex form gives.
#include "mkfont/freetype_font.h"
#include "mkfont/mkfont_options.h"
#include "mkfont/mkfont_run.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace tessavue::mkfont {
namespace {

namespace fs = std::filesystem;

// A BDF font with the given header lines and glyphs.
std::string bdf(const std::string& header, const std::string& glyphs, int count) {
    return "STARTFONT 2.1\nFONT test\nSIZE 16 75 75\n" + header + "\nCHARS " +
           std::to_string(count) + "\n" + glyphs + "ENDFONT\n";
}

std::string properties(const std::string& registry, int ascent = 14, int descent = 2) {
    return "FONTBOUNDINGBOX 16 16 0 -2\nSTARTPROPERTIES 4\n" + registry + "FONT_ASCENT " +
           std::to_string(ascent) + "\nFONT_DESCENT " + std::to_string(descent) +
           "\nPIXEL_SIZE 16\nENDPROPERTIES";
}

const std::string UnicodeHeader =
    properties("CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n");
const std::string GbHeader =
    properties("CHARSET_REGISTRY \"GB2312.1980\"\nCHARSET_ENCODING \"0\"\n");

std::string glyph(int encoding, const std::string& body) {
    return "STARTCHAR g" + std::to_string(encoding) + "\nENCODING " + std::to_string(encoding) +
           "\nSWIDTH 1000 0\n" + body + "ENDCHAR\n";
}

// A full 16 x 16 glyph whose only ink is the top left and bottom right pixel.
const std::string Corners = "DWIDTH 16 0\nBBX 16 16 0 -2\nBITMAP\n8000\n" + [] {
    std::string rows;
    for (int i = 0; i < 14; ++i) {
        rows += "0000\n";
    }
    return rows;
}() + "0001\n";

SourceFont readFont(const std::string& text) {
    return readFreeTypeFont(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), "test.bdf");
}

std::string fontError(const std::string& text) {
    try {
        readFont(text);
    } catch (const FontError& error) {
        return error.what();
    }
    return "";
}

TEST(MkfontFreeType, PlacesGlyphsByTheirBoxes) {
    // A 3 x 2 glyph 1 pixel right of the origin, its bottom row on the
    // baseline (cell row 13, as the ascent is 14); and a half-width glyph.
    const SourceFont font =
        readFont(bdf(UnicodeHeader,
                     glyph(0x4E2D, "DWIDTH 16 0\nBBX 3 2 1 0\nBITMAP\nE0\nA0\n") +
                         glyph(0x41, "DWIDTH 8 0\nBBX 8 3 0 -2\nBITMAP\nFF\n81\n42\n"),
                     2));
    ASSERT_EQ(font.size(), 2U);
    const SourceGlyph& wide = font.at(0x4E2D);
    EXPECT_EQ(wide.width, 16);
    EXPECT_EQ(wide.rows[12], 0x7000);
    EXPECT_EQ(wide.rows[13], 0x5000);
    EXPECT_EQ(wide.rows[11] | wide.rows[14], 0);
    const SourceGlyph& narrow = font.at(U'A');
    EXPECT_EQ(narrow.width, 8);
    EXPECT_EQ(narrow.rows[13], 0xFF00);
    EXPECT_EQ(narrow.rows[15], 0x4200);
}

TEST(MkfontFreeType, Gb2312FontsAreIndexedByTheirCode) {
    // 0x3021 and 0xB0A1 are both the pair B0A1 (U+554A); 0x41 is no pair.
    const SourceFont font = readFont(bdf(GbHeader,
                                         glyph(0x3021, Corners) + glyph(0x5650, Corners) +
                                             glyph(0x41, Corners) + glyph(0x2A21, Corners),
                                         4));
    ASSERT_EQ(font.size(), 2U);
    EXPECT_EQ(font.at(0x554A).rows[0], 0x8000);
    EXPECT_EQ(font.at(0x554A).rows[15], 0x0001);
    EXPECT_TRUE(font.contains(0x4E2D)); // 5650, D6D0 in the 8-bit form
}

TEST(MkfontFreeType, WhatCannotBeReadIsSaid) {
    const std::string oneGlyph = glyph(0x4E2D, Corners);
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"FONT x\n", "test.bdf: is not a font that FreeType reads"},
        {std::string(2000, '\x01'), "test.bdf: is not a font that FreeType reads"},
        {bdf(properties(""), oneGlyph, 1), "test.bdf: the font says neither that it is indexed"},
        {bdf(properties("CHARSET_REGISTRY \"KOI8\"\nCHARSET_ENCODING \"R\"\n"), oneGlyph, 1),
         "test.bdf: CHARSET_REGISTRY \"KOI8\" is neither GB2312 nor ISO10646"},
        {bdf("FONTBOUNDINGBOX 24 24 0 -4\nSTARTPROPERTIES 4\nCHARSET_REGISTRY \"ISO10646\"\n"
             "FONT_ASCENT 20\nFONT_DESCENT 4\nPIXEL_SIZE 24\nENDPROPERTIES",
             oneGlyph, 1),
         "test.bdf: has no 16-pixel bitmap strike (its strikes are 24 pixels high)"},
        {bdf(UnicodeHeader, glyph(0x110000, Corners), 1), "test.bdf: no glyphs"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fontError(c.text).substr(0, c.error.size()), c.error) << c.text;
    }
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Unifont as Debian ships it in PCF form (xfonts-unifont), gzip-compressed
// and plain, and as BDF (made from it by pcf2bdf), gives glyph files equal
// to those from its .hex form, record for record.
TEST(MkfontFreeType, UnifontsPcfAndBdfGiveTheGlyphFilesOfItsHexForm) {
    const fs::path pcf = "/usr/share/fonts/X11/misc/unifont.pcf.gz";
    if (!fs::exists(DefaultInput) || !fs::exists(pcf)) {
        GTEST_SKIP() << "needs unifont and xfonts-unifont";
    }
    testing::TempDir dir;
    const auto make = [&dir](const fs::path& input, const std::string& folder) {
        const fs::path out = dir.path() / folder;
        fs::create_directory(out);
        std::ostringstream said;
        std::ostringstream err;
        EXPECT_EQ(runMkfont({"--input", input.string(), "--output", out.string()}, said, err), 0)
            << input << ": " << err.str();
        return std::pair{fileText(out / "cclib.16"), fileText(out / "cclibf.16")};
    };
    const auto hex = make(DefaultInput, "hex");
    ASSERT_EQ(hex.first.size(), 7426U * 32);
    std::vector<std::pair<std::string, fs::path>> forms{{"gzip PCF", pcf}};
    const auto gunzip = testing::runProgram(
        "/bin/sh", {"-c", "zcat \"$1\" > \"$2\"", "sh", pcf.string(), dir.file("unifont.pcf")});
    ASSERT_EQ(gunzip.status, 0) << gunzip.err;
    forms.emplace_back("PCF", dir.file("unifont.pcf"));
    const auto toBdf = testing::runProgram(
        "/bin/sh", {"-c", "command -v pcf2bdf >/dev/null && pcf2bdf -o \"$2\" \"$1\"", "sh",
                    dir.file("unifont.pcf"), dir.file("unifont.bdf")});
    if (toBdf.status == 0) {
        forms.emplace_back("BDF", dir.file("unifont.bdf"));
    }
    for (const auto& [form, path] : forms) {
        const auto made = make(path, form);
        ASSERT_EQ(made.first.size(), hex.first.size()) << form;
        for (int k = 1; k <= 7426; ++k) {
            const auto at = static_cast<std::size_t>(k - 1) * 32;
            EXPECT_EQ(made.first.substr(at, 32), hex.first.substr(at, 32))
                << form << ", simplified record " << k;
            EXPECT_EQ(made.second.substr(at, 32), hex.second.substr(at, 32))
                << form << ", original record " << k;
        }
    }
}

} // namespace
} // namespace tessavue::mkfont
