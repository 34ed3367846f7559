// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/half_width.h"

#include <algorithm>
#include <array>

namespace tessavue {
namespace {

// Opening and closing punctuation (Unicode categories Ps, Pi and Pe, Pf) of
// the scripts a GB2312 font covers: these few are all that a glyph file's
// cell meets, so they are listed here.
constexpr std::array<char32_t, 18> Opening = {
    U'(',   U'[',   U'{',   0x00AB, 0x2018, 0x201A, 0x201B, 0x201C, 0x201E,
    0x201F, 0x2039, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016,
};
constexpr std::array<char32_t, 14> Closing = {
    U')',   U']',   U'}',   0x00BB, 0x2019, 0x201D, 0x203A,
    0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017,
};

bool contains(const auto& table, char32_t code) {
    return std::find(table.begin(), table.end(), code) != table.end();
}

} // namespace

HalfWidthPlace halfWidthPlace(char32_t code) {
    if (contains(Opening, code)) {
        return HalfWidthPlace::Right;
    }
    if (contains(Closing, code)) {
        return HalfWidthPlace::Left;
    }
    return HalfWidthPlace::Centre;
}

int HalfWidthShift(char32_t code, int size) {
    switch (halfWidthPlace(code)) {
    case HalfWidthPlace::Left:
        return 0;
    case HalfWidthPlace::Right:
        return size / 2;
    case HalfWidthPlace::Centre:
        break;
    }
    return size / 4;
}

Glyph MovedLeft(const Glyph& glyph, int shift) {
    Glyph moved(glyph.side());
    for (int y = 0; y < glyph.side(); ++y) {
        for (int x = shift; x < glyph.side(); ++x) {
            if (glyph.inkAt(x, y)) {
                moved.setInk(x - shift, y);
            }
        }
    }
    return moved;
}

std::vector<Glyph> HalfWidthTextGlyphs(const UnicodeGlyphs& unicode) {
    std::vector<Glyph> glyphs;
    if (unicode.empty()) {
        return glyphs;
    }
    for (char32_t c = 0; c < 0x80; ++c) {
        glyphs.push_back(MovedLeft(unicode[c], HalfWidthShift(c, unicode.side())));
    }
    return glyphs;
}

} // namespace tessavue
