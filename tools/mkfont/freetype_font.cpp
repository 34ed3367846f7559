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

constexpr int Cell = 16;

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

// Selects the strike whose glyphs are 16 pixels high.
void selectStrike(FT_Face face, const std::string& name) {
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        const FT_Bitmap_Size& size = face->available_sizes[i];
        if (size.height == Cell || (size.y_ppem + 32) / 64 == Cell) {
            if (FT_Select_Size(face, i) != 0) {
                break;
            }
            return;
        }
    }
    if (face->num_fixed_sizes == 0) {
        throw FontError(name + ": has no bitmap strikes, only outlines; a 16-pixel strike is "
                               "needed");
    }
    throw FontError(name + ": has no 16-pixel bitmap strike (its strikes are " + strikeSizes(face) +
                    " pixels high)");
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

// The glyph in the strike, placed in the cell by its offsets from the
// baseline, which lies `ascent` rows below the cell's top. Nothing when the
// strike has no bitmap for it.
std::optional<SourceGlyph> glyphOf(FT_Face face, FT_UInt index, int ascent) {
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_BITMAP) {
        return std::nullopt;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    SourceGlyph glyph;
    // A damaged font can leave a bitmap without its bytes, or with rows
    // shorter than its width: nothing of it is read then.
    const unsigned rowBytes =
        bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (bitmap.width + 7) / 8 : bitmap.width;
    const bool readable = bitmap.buffer != nullptr && bitmap.pitch > 0 &&
                          static_cast<unsigned>(bitmap.pitch) >= rowBytes;
    const long advance = (slot->advance.x + 32) / 64;
    glyph.width = advance <= Cell / 2 ? Cell / 2 : Cell;
    const std::int64_t top = std::int64_t{ascent} - slot->bitmap_top;
    for (unsigned row = 0; readable && row < bitmap.rows; ++row) {
        const std::int64_t y = top + row;
        if (y < 0 || y >= Cell) {
            continue;
        }
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const std::int64_t x = std::int64_t{slot->bitmap_left} + column;
            if (x >= 0 && x < glyph.width && inkAt(bitmap, row, column)) {
                glyph.rows[static_cast<std::size_t>(y)] |= static_cast<std::uint16_t>(0x8000U >> x);
            }
        }
    }
    return glyph;
}

SourceFont readFace(FT_Face face, const std::string& name) {
    selectStrike(face, name);
    const Indexing indexing = chooseIndexing(face, name);
    const int ascent = static_cast<int>(
        std::clamp<FT_Pos>((face->size->metrics.ascender + 32) / 64, -4 * Cell, 4 * Cell));
    SourceFont font;
    FT_UInt index = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0;
         code = FT_Get_Next_Char(face, code, &index)) {
        const auto point = codePoint(code, indexing);
        if (!point) {
            continue;
        }
        if (auto glyph = glyphOf(face, index, ascent)) {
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

SourceFont readFreeTypeFont(const std::string& path, const std::string& name) {
    const Library library;
    FT_Face face = nullptr;
    if (FT_New_Face(library.get(), path.c_str(), 0, &face) != 0) {
        notAFont(name);
    }
    const Face owned(face);
    return readFace(face, name);
}

SourceFont readFreeTypeFont(std::span<const std::uint8_t> bytes, const std::string& name) {
    const Library library;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library.get(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                           &face) != 0) {
        notAFont(name);
    }
    const Face owned(face);
    return readFace(face, name);
}

} // namespace tessavue::mkfont
