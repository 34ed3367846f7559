// SPDX-License-Identifier: GPL-3.0-or-later
// tessavue-glyph-hex SET GLYPHFOLDER SOURCEFONT OUTPUT: writes the glyphs of the
// glyph file of SET in GLYPHFOLDER as a Unifont .hex font, the input of make_outline_font.py. A
// step of the build, not installed.
#include "glyph_hex.h"
#include "glyphs/fonts.h"
#include "mkfont/font_reader.h"
#include "text/encoding/opencc_converter.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <opencc/opencc.h>
#include <string>

namespace {

using namespace tessavue;

// The .hex line of one glyph: 32 digits for a half-width glyph, else 64.
std::string hexLine(char32_t code, const mkfont::SourceGlyph& glyph) {
    // Eight bytes are just enough: the longest code point, U+10FFFF, takes six digits, the colon
    // and the closing zero. Four digits are only the minimum, so U+3000 gives "3000:" and U+20000
    // would give "20000:". Each row of pixels then reuses the buffer.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04X:", static_cast<unsigned>(code));
    std::string line = buffer;
    for (int y = 0; y < glyph.size; ++y) {
        const std::uint32_t row = glyph.rows[static_cast<std::size_t>(y)];
        // A half-width row keeps its pixels in the upper byte of a 16-bit value, so the shift
        // drops the empty lower byte: 0x1800 is written as "18", where a full-width glyph writes
        // "1800".
        if (glyph.width <= 8) {
            std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned>(row >> 8));
        } else {
            std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(row));
        }
        line += buffer;
    }
    return line;
}

int run(const std::string& set, const std::string& glyphFolder, const std::string& sourceFont,
        const std::string& output) {
    // SET is checked before a file is opened; a wrong word ends with status 2, the same as a wrong
    // number of arguments.
    const bool simplified = set == "simplified";
    if (!simplified && set != "original") {
        std::cerr << "tessavue-glyph-hex: SET is simplified or original\n";
        return 2;
    }
    FontFiles files;
    files.FontDir = glyphFolder + "/";
    files.HaveSimplified = true;
    files.HaveOriginal = true;
    // Only the Unicode file is looked for on disk, as it may be absent; the other two sets are
    // declared present without a look.
    files.HaveUnicode = std::filesystem::exists(glyphFolder + "/" + UnicodeFontFile);
    GlyphTable glyphs;
    LoadFont(files, simplified, glyphs);
    const mkfont::SourceFont source = mkfont::readFontFile(sourceFont);
    // The two functions below hold references to these pointers, so the converters have to live
    // until CodeGlyphs has returned. For the simplified set all four stay empty, and CodeGlyphs
    // then skips its traditional and Taiwan passes.
    std::unique_ptr<encoding::OpenccConverter> opencc;
    std::unique_ptr<encoding::OpenccConverter> taiwan;
    mkfont::ToTraditional toTraditional;
    mkfont::ToTraditional toTaiwan;
    if (!simplified) {
        opencc = std::make_unique<encoding::OpenccConverter>(OPENCC_DEFAULT_CONFIG_SIMP_TO_TRAD);
        taiwan = std::make_unique<encoding::OpenccConverter>("s2tw.json");
        toTraditional = [&opencc](char32_t c) { return opencc->convert(c); };
        toTaiwan = [&taiwan](char32_t c) { return taiwan->convert(c); };
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    // The glyphs come from a std::map, so the lines are written in rising order of code point,
    // each code point once.
    for (const auto& [code, glyph] :
         outline::CodeGlyphs(glyphs, source, toTraditional, toTaiwan, LoadUnicodeGlyphs(files))) {
        out << hexLine(code, glyph) << '\n';
    }
    // Closing flushes what is still buffered. A stream that has failed stays failed, so the one
    // test below covers opening, writing and flushing.
    out.close();
    if (!out) {
        std::cerr << "tessavue-glyph-hex: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: tessavue-glyph-hex simplified|original GLYPHFOLDER SOURCEFONT OUTPUT\n"
                     "  (the Unicode glyph file in GLYPHFOLDER, when there, is taken too)\n";
        return 2;
    }
    // Exceptions from loading, converting or composing the glyphs end here as one line on the
    // error stream and status 1.
    try {
        return run(argv[1], argv[2], argv[3], argv[4]);
    } catch (const std::exception& error) {
        std::cerr << "tessavue-glyph-hex: " << error.what() << "\n";
        return 1;
    }
}
