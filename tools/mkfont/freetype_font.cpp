// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/freetype_font.h"

#include <algorithm>
#include <cctype>
#include <ft2build.h>
#include <optional>
#include <string_view>
#include FT_FREETYPE_H
#include FT_BDF_H

namespace tessavue::mkfont {
namespace {

class Library {
public:
    Library() {
        if (FT_Init_FreeType(&library_) != 0) {
            throw FontError("FreeType could not be started");
        }
    }
    ~Library() { FT_Done_FreeType(library_); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    FT_Library get() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

class Face {
public:
    explicit Face(FT_Face face) : face_(face) {}
    ~Face() { FT_Done_Face(face_); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    FT_Face get() const { return face_; }

private:
    FT_Face face_;
};

std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

std::string strikeSizes(FT_Face face) {
    std::string sizes;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        sizes += (i == 0 ? "" : ", ") + std::to_string(face->available_sizes[i].height);
    }
    return sizes;
}

// How the glyphs of a face are drawn at the cell's size.
enum class Drawn { FromStrike, FromOutlines };

// Selects the strike whose glyphs are `cell` pixels high; failing that, at
// sizes above 16, the outlines at `cell` pixels. The 16-pixel files are made
// from bitmap strikes only.
Drawn selectStrike(FT_Face face, const std::string& name, int cell) {
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        const FT_Bitmap_Size& size = face->available_sizes[i];
        if (size.height == cell || (size.y_ppem + 32) / 64 == cell) {
            if (FT_Select_Size(face, i) != 0) {
                break;
            }
            return Drawn::FromStrike;
        }
    }
    if (cell != 16 && FT_IS_SCALABLE(face) && FT_Set_Pixel_Sizes(face, 0, cell) == 0) {
        return Drawn::FromOutlines;
    }
    const std::string pixels = std::to_string(cell) + "-pixel";
    if (face->num_fixed_sizes == 0) {
        throw FontError(name + ": has no bitmap strikes, only outlines; a " + pixels +
                        " strike is needed");
    }
    throw FontError(name + ": has no " + pixels + " bitmap strike (its strikes are " +
                    strikeSizes(face) + " pixels high)");
}

enum class Indexing { Unicode, Gb2312 };

// How the glyphs are indexed, with that character map selected: by GB2312
// when the font's CHARSET_REGISTRY says so, else by Unicode where it has a
// Unicode character map (a TrueType font's registry, when it has one at all,
// says nothing of its character map).
Indexing chooseIndexing(FT_Face face, const std::string& name) {
    const char* encoding = nullptr;
    const char* registry = nullptr;
    const bool hasRegistry =
        FT_Get_BDF_Charset_ID(face, &encoding, &registry) == 0 && registry != nullptr;
    if (hasRegistry && upper(registry).starts_with("GB2312")) {
        if (face->num_charmaps == 0 || FT_Set_Charmap(face, face->charmaps[0]) != 0) {
            throw FontError(name + ": its glyphs cannot be reached by their codes");
        }
        return Indexing::Gb2312;
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
        return Indexing::Unicode;
    }
    if (hasRegistry) {
        throw FontError(name + ": CHARSET_REGISTRY \"" + registry +
                        "\" is neither GB2312 nor ISO10646");
    }
    throw FontError(name + ": the font says neither that it is indexed by Unicode nor by "
                           "GB2312 (no CHARSET_REGISTRY, no Unicode character map)");
}

// The Unicode code point of a glyph's code; nothing for codes outside the
// font's character set.
std::optional<char32_t> codePoint(FT_ULong code, Indexing indexing) {
    if (indexing == Indexing::Unicode) {
        return code <= 0x10FFFF ? std::optional<char32_t>(static_cast<char32_t>(code))
                                : std::nullopt;
    }
    if (code > 0xFFFF) {
        return std::nullopt;
    }
    // The 7-bit form of the code and the EUC-CN form differ only in the top
    // bit of each byte.
    const BytePair pair{static_cast<std::uint8_t>((code >> 8) | 0x80),
                        static_cast<std::uint8_t>((code & 0xFF) | 0x80)};
    if (pair.first < 0xA1 || pair.first > 0xFE || pair.second < 0xA1 || pair.second > 0xFE) {
        return std::nullopt;
    }
    return CodePointOfPair(pair);
}

bool inkAt(const FT_Bitmap& bitmap, unsigned row, unsigned column) {
    const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        return ((line[column / 8] >> (7 - column % 8)) & 1U) != 0;
    }
    return bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && line[column] >= 128;
}

// The glyph in the strike, or its outline drawn in one bit a pixel with
// the font's hinting (FreeType's own where the font has none), placed in
// the cell by its offsets from the baseline, which lies `ascent` rows below
// the cell's top. Nothing when the strike has no bitmap for it.
std::optional<SourceGlyph> glyphOf(FT_Face face, FT_UInt index, int cell, Drawn drawn, int ascent,
                                   bool hinting) {
    const FT_Int32 outline = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO | FT_LOAD_RENDER |
                             (hinting ? 0 : FT_LOAD_NO_HINTING);
    const FT_Int32 flags = drawn == Drawn::FromStrike ? FT_LOAD_DEFAULT : outline;
    if (FT_Load_Glyph(face, index, flags) != 0 || face->glyph->format != FT_GLYPH_FORMAT_BITMAP) {
        return std::nullopt;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    SourceGlyph glyph;
    glyph.size = cell;
    // A damaged font can leave a bitmap without its bytes, or with rows
    // shorter than its width: nothing of it is read then.
    const unsigned rowBytes =
        bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (bitmap.width + 7) / 8 : bitmap.width;
    const bool readable = bitmap.buffer != nullptr && bitmap.pitch > 0 &&
                          static_cast<unsigned>(bitmap.pitch) >= rowBytes;
    const long advance = (slot->advance.x + 32) / 64;
    glyph.width = advance <= cell / 2 ? cell / 2 : cell;
    const std::int64_t top = std::int64_t{ascent} - slot->bitmap_top;
    for (unsigned row = 0; readable && row < bitmap.rows; ++row) {
        const std::int64_t y = top + row;
        if (y < 0 || y >= cell) {
            continue;
        }
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const std::int64_t x = std::int64_t{slot->bitmap_left} + column;
            if (x >= 0 && x < glyph.width && inkAt(bitmap, row, column)) {
                glyph.setInk(static_cast<int>(x), static_cast<int>(y));
            }
        }
    }
    return glyph;
}

// Where the baseline lies below the cell's top. A strike says; outlines are
// placed so that the font's ascent and descent share the cell as they share
// the em (a Chinese font's ideographs fill the em from its descent up).
int ascentOf(FT_Face face, Drawn drawn, int cell) {
    if (drawn == Drawn::FromOutlines && face->ascender - face->descender > 0) {
        const long span = face->ascender - face->descender;
        return static_cast<int>((face->ascender * cell + span / 2) / span);
    }
    return static_cast<int>(
        std::clamp<FT_Pos>((face->size->metrics.ascender + 32) / 64, -4 * cell, 4 * cell));
}

SourceFont readFace(FT_Face face, const std::string& name, const FontReading& how) {
    const int cell = how.cell;
    const Drawn drawn = selectStrike(face, name, cell);
    const Indexing indexing = chooseIndexing(face, name);
    const int ascent = ascentOf(face, drawn, cell);
    SourceFont font;
    FT_UInt index = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0;
         code = FT_Get_Next_Char(face, code, &index)) {
        const auto point = codePoint(code, indexing);
        if (!point) {
            continue;
        }
        if (auto glyph = glyphOf(face, index, cell, drawn, ascent, how.hinting)) {
            font[*point] = *glyph;
        }
    }
    if (font.empty()) {
        throw FontError(name + ": no glyphs");
    }
    return font;
}

[[noreturn]] void notAFont(const std::string& name) {
    throw FontError(name + ": is not a font that FreeType reads (BDF, PCF, TrueType or OpenType)");
}

} // namespace

SourceFont readFreeTypeFont(const std::string& path, const std::string& name,
                            const FontReading& how) {
    const Library library;
    FT_Face face = nullptr;
    if (FT_New_Face(library.get(), path.c_str(), how.face, &face) != 0) {
        notAFont(name);
    }
    const Face owned(face);
    return readFace(face, name, how);
}

SourceFont readFreeTypeFont(std::span<const std::uint8_t> bytes, const std::string& name,
                            const FontReading& how) {
    const Library library;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library.get(), bytes.data(), static_cast<FT_Long>(bytes.size()),
                           how.face, &face) != 0) {
        notAFont(name);
    }
    const Face owned(face);
    return readFace(face, name, how);
}

} // namespace tessavue::mkfont
