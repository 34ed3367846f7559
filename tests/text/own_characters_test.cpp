// SPDX-License-Identifier: GPL-3.0-or-later
// A converted text's own characters: their pairs, how each set draws them
// against glyphs read from the files directly, and copy and find.
#include "font_fixture.h"
#include "glyphs/fonts.h"
#include "support/converted_text.h"
#include "support/temp_dir.h"
#include "text/encoding/gb2312_table.h"
#include "text/encoding/own_pairs.h"
#include "text/encoding/text_encoding.h"
#include "text/encoding/text_glyphs.h"
#include "text/encoding/utf8.h"
#include "text/find.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace tessavue::encoding {
namespace {

Document converted(const std::string& utf8) {
    return testing::convertedFromUtf8(utf8);
}

std::string held(const Document& doc) {
    return {reinterpret_cast<const char*>(doc.TextBuffer.get()),
            static_cast<std::size_t>(doc.TextSize)};
}

TEST(OwnPairs, NeverGb2312sAndEachPlacedOnce) {
    const std::vector<std::uint16_t>& pairs = OwnPairs();
    EXPECT_EQ(pairs.size(), 128U * 128U - 7445U);
    std::set<std::uint16_t> seen;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto first = static_cast<std::uint8_t>(pairs[i] >> 8);
        const auto second = static_cast<std::uint8_t>(pairs[i] & 0xFF);
        ASSERT_GE(first, 0x80);
        ASSERT_GE(second, 0x80);
        ASSERT_EQ(Gb2312Table::instance().codePointOf(first, second), 0U);
        ASSERT_EQ(OwnPairIndex(first, second), static_cast<int>(i));
        seen.insert(pairs[i]);
    }
    EXPECT_EQ(seen.size(), pairs.size());
    EXPECT_EQ(OwnPairIndex(0xB0, 0xA1), -1);
}

TEST(OwnPairs, GivenOutAsCharactersFirstAppearAndAFullTableGivesTheMissingMark) {
    // 劒 and 萬 are not GB2312's; 里 is.
    const Document doc = converted("劒萬里劒");
    ASSERT_TRUE(doc.OwnCharacters);
    EXPECT_EQ(*doc.OwnCharacters, (std::vector<char32_t>{U'劒', U'萬'}));
    const auto pair = [](std::size_t i) {
        return std::string{static_cast<char>(OwnPairs()[i] >> 8),
                           static_cast<char>(OwnPairs()[i] & 0xFF)};
    };
    EXPECT_EQ(held(doc), pair(0) + pair(1) + "\xC0\xEF" + pair(0));

    // One more distinct character than there are pairs: that one is 〓.
    std::u32string many;
    for (char32_t c = 0x3400; many.size() < OwnPairs().size() + 1; ++c) {
        if (Gb2312Table::instance().pairOf(c) == 0) {
            many += c;
        }
    }
    std::string utf8;
    for (const char32_t c : many) {
        utf8 += utf8Of(c);
    }
    Document full = converted(utf8);
    const TextEncoding how = ConvertText(full, Encoding::Utf8);
    EXPECT_EQ(how.own, static_cast<std::int64_t>(OwnPairs().size()));
    EXPECT_EQ(how.missing, 1);
    EXPECT_EQ(held(full).substr(held(full).size() - 2), "\xA1\xFE");
}

TEST(OwnPairs, CopyGivesTheFilesCharactersAndFindTheirPairs) {
    const std::string utf8 = "劒萬里\r\n中文 😀";
    const Document doc = converted(utf8);
    EXPECT_EQ(Utf8OfText(doc, held(doc)), utf8);
    // A query finds a kept character by its own pair, GB2312's by theirs.
    EXPECT_EQ(QueryBytes(doc, "萬里"), held(doc).substr(2, 4));
    EXPECT_EQ(QueryBytes(doc, "中"), std::string("\xD6\xD0"));
    // A character the text does not hold, and GB2312 lacks with its
    // simplified form too, cannot be found.
    EXPECT_EQ(QueryBytes(doc, "\xF0\xA0\x80\x80"), std::nullopt); // U+20000
    // In a text shown as read, a character GB2312 lacks is its simplified
    // form, as before.
    EXPECT_EQ(QueryBytes(Document{}, "萬"), std::string("\xCD\xF2"));
}

// Glyph files whose records tell them apart: the simplified set's, the
// original set's, and a Unicode file whose record k holds k.
struct Fonts {
    explicit Fonts(bool unicode) {
        dir.write(SimplifiedFontFile, testing::glyphFileBytes(GlyphTable::GlyphCount, 1));
        dir.write(OriginalFontFile, testing::glyphFileBytes(GlyphTable::GlyphCount, 2));
        if (unicode) {
            std::string bytes(static_cast<std::size_t>(UnicodeGlyphCount) * 32, '\0');
            for (std::size_t k = 0; k < static_cast<std::size_t>(UnicodeGlyphCount); ++k) {
                bytes[k * 32] = static_cast<char>(k >> 8);
                bytes[k * 32 + 1] = static_cast<char>(k & 0xFF);
                bytes[k * 32 + 31] = 3;
            }
            dir.write(UnicodeFontFile, bytes);
        }
        bool simplified = true;
        EXPECT_TRUE(FindFonts(files, simplified, dir.path().string()));
        glyphs = LoadUnicodeGlyphs(files);
    }
    // The glyph the table draws the pair at `at` of the text with.
    static Glyph drawn(const GlyphTable& table, const std::string& text, std::size_t at) {
        return table.glyph(table.numberOf(static_cast<std::uint8_t>(text[at]),
                                          static_cast<std::uint8_t>(text[at + 1])));
    }
    testing::TempDir dir;
    FontFiles files;
    UnicodeGlyphs glyphs;
};

Glyph unicodeRecord(char32_t c) {
    Glyph glyph{};
    glyph[0] = static_cast<std::uint8_t>(c >> 8);
    glyph[1] = static_cast<std::uint8_t>(c & 0xFF);
    glyph[31] = 3;
    return glyph;
}

Glyph fileRecord(std::uint8_t first, std::uint8_t second, int seed) {
    return testing::numberedGlyph(GlyphIndex(first, second), seed);
}

TEST(TextGlyphs, EachSetDrawsAConvertedTextAsWrittenOrSimplified) {
    // 萬 and 劒 kept; 里 GB2312's (C0EF): in the file's own form, never 裏.
    const Document doc = converted("萬里劒");
    const std::string text = held(doc);
    const Fonts fonts(true);
    auto table = std::make_unique<GlyphTable>();

    LoadGlyphsForText(fonts.files, false, doc, fonts.glyphs, *table);
    EXPECT_EQ(Fonts::drawn(*table, text, 0), unicodeRecord(U'萬'));
    EXPECT_EQ(Fonts::drawn(*table, text, 2), fileRecord(0xC0, 0xEF, 1)) << "里 from cclib.16";
    EXPECT_EQ(Fonts::drawn(*table, text, 4), unicodeRecord(U'劒'));

    LoadGlyphsForText(fonts.files, true, doc, fonts.glyphs, *table);
    EXPECT_EQ(Fonts::drawn(*table, text, 0), fileRecord(0xCD, 0xF2, 1)) << "萬 as 万";
    EXPECT_EQ(Fonts::drawn(*table, text, 2), fileRecord(0xC0, 0xEF, 1));
    EXPECT_EQ(Fonts::drawn(*table, text, 4), fileRecord(0xBD, 0xA3, 1))
        << "劒 as 剑, by the variant table";

    // A text shown as read keeps each set's own file.
    Document plain;
    LoadGlyphsForText(fonts.files, false, plain, fonts.glyphs, *table);
    EXPECT_EQ(table->glyph(table->numberOf(0xC0, 0xEF)), fileRecord(0xC0, 0xEF, 2));
}

TEST(TextGlyphs, WithoutTheUnicodeFileAKeptCharacterIsDrawnAsBefore) {
    const Document doc = converted("萬😀");
    const std::string text = held(doc);
    const Fonts fonts(false);
    auto table = std::make_unique<GlyphTable>();
    LoadGlyphsForText(fonts.files, false, doc, fonts.glyphs, *table);
    EXPECT_EQ(Fonts::drawn(*table, text, 0), fileRecord(0xCD, 0xF2, 2))
        << "its simplified form, from the set's own file";
    EXPECT_EQ(Fonts::drawn(*table, text, 2), fileRecord(0xA1, 0xFE, 2)) << "〓";
}

} // namespace
} // namespace tessavue::encoding

namespace tessavue::encoding {
namespace {

// In the simplified set a query finds every character drawn as its
// simplified form; in the original set only the character as written.
TEST(OwnPairs, TheSimplifiedSetFindsEveryWayOfWritingACharacter) {
    const std::string utf8 = "剑劒劍\n";
    const Document doc = converted(utf8);
    const auto starts = [&doc](const char* query, bool simplifiedSet) {
        std::vector<std::int32_t> found;
        const std::vector<std::string> needles = QueryNeedles(doc, query, simplifiedSet);
        std::int32_t at = 0;
        for (int i = 0; i < 4; ++i) {
            const auto match = FindNextOfAny(doc, needles, true, at, true);
            if (!match || match->wrapped) {
                break;
            }
            found.push_back(match->range.begin);
            at = match->range.end;
        }
        return found;
    };
    EXPECT_EQ(starts("剑", true), (std::vector<std::int32_t>{0, 2, 4}));
    EXPECT_EQ(starts("劒", true), (std::vector<std::int32_t>{0, 2, 4}));
    EXPECT_EQ(starts("剑", false), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(starts("劒", false), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(starts("劍", false), (std::vector<std::int32_t>{4}));
    // Back from the end, the nearest first.
    const auto back = FindNextOfAny(doc, QueryNeedles(doc, "剑", true), true, 6, false);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->range.begin, 4);
    EXPECT_FALSE(back->wrapped);
}

} // namespace
} // namespace tessavue::encoding
