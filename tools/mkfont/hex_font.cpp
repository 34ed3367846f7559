// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/hex_font.h"

#include "mkfont/text_fields.h"

#include <string_view>

namespace tessavue::mkfont {
namespace {

// Turns a .hex text stream into a map of 16-row bitmaps, one line at a time. A line passes the
// checks on its colon, code point, digits and length before decodeBitmap sees it, so that function
// relies on them and makes none of its own. The first malformed line ends the read with an
// exception, and no partial font is returned.
constexpr char32_t LastCodePoint = 0x10FFFF;

// The glyph that `digits` describe; false (and `glyph` untouched) for a
// width that cannot fill a 16-pixel cell.
bool decodeBitmap(std::string_view digits, SourceGlyph& glyph) {
    // The caller has made sure of a multiple of 32 digits: 32 give 2 a row and width 8, 64 give 4
    // and width 16, 96 give 6 and are refused.
    const std::size_t perRow = digits.size() / 16;
    if (perRow > 4) {
        return false;
    }
    glyph.width = static_cast<int>(perRow) * 4;
    for (std::size_t row = 0; row < 16; ++row) {
        const auto value = parseHex(digits.substr(row * perRow, perRow));
        // Brings the row's leftmost pixel to the top bit: at width 8 the digits 3C become 0x3C00,
        // at width 16 the shift is 0.
        glyph.rows[row] = static_cast<std::uint16_t>(*value << (16 - glyph.width));
    }
    return true;
}

} // namespace

SourceFont readHexFont(std::istream& in, const std::string& name) {
    SourceFont font;
    std::string text;
    long lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        std::string_view line = withoutCarriageReturn(text);
        if (line.empty()) {
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            failAt(name, lineNumber, "expected CODE:DIGITS, found no colon");
        }
        const auto code = parseHex(line.substr(0, colon));
        if (!code || colon > 8 || *code > LastCodePoint) {
            failAt(name, lineNumber,
                   "the code point before the colon must be hex from 0 to 10FFFF");
        }
        const std::string_view digits = line.substr(colon + 1);
        if (!allHex(digits)) {
            failAt(name, lineNumber,
                   "the bitmap after the colon holds characters that are not hex digits");
        }
        const std::size_t size = digits.size();
        if (size == 0 || size % 32 != 0 || size > 128) {
            failAt(name, lineNumber,
                   "a glyph needs 32 or 64 hex digits after the colon (96 or 128 for wide ones), "
                   "found " +
                       std::to_string(size));
        }
        SourceGlyph glyph;
        if (decodeBitmap(digits, glyph)) {
            font[static_cast<char32_t>(*code)] = glyph;
        }
    }
    // getline stops alike at the end of the input and on a failed read; bad() tells the two apart.
    if (in.bad()) {
        throw FontError(name + ": read error");
    }
    // A file that holds only wide glyphs passes every line check and still ends here.
    if (font.empty()) {
        throw FontError(name + ": no glyphs of 8 or 16 pixels wide in the font");
    }
    return font;
}

} // namespace tessavue::mkfont
