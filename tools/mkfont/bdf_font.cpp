// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/bdf_font.h"

#include "mkfont/text_fields.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tessavue::mkfont {
namespace {

constexpr int Cell = 16;

// The file's numbers are 32-bit, and sums and negations of them are taken
// in 64 bits, where none of them can wrap.
struct Box {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t x = 0;
    std::int64_t y = 0;
};

enum class Indexing { Unicode, Gb2312 };

// The glyph being read, between STARTCHAR and ENDCHAR.
struct Pending {
    std::optional<int> encoding;
    std::optional<std::int64_t> advance;
    // Stays empty until BBX, or until BITMAP fills in the font's box, so it is set whenever
    // inBitmap is true.
    std::optional<Box> box;
    bool inBitmap = false;
    // Counts rows clipped away above or below the cell too, since endGlyph compares it with the
    // box's height.
    std::int64_t rowsRead = 0;
    SourceGlyph glyph;
};

std::string upper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

std::string_view unquoted(std::string_view text) {
    // The length check keeps a lone quote from serving as both the opening and the closing one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

// A state machine fed one line at a time. take() sends each line to headerLine, glyphLine or
// bitmapRow according to pending_ and its inBitmap flag. The first STARTCHAR settles the indexing
// and the baseline that all glyphs are then placed by, and endGlyph files each finished glyph
// under its code point. font_ is moved out at the end, so a reader serves for one read.
class BdfReader {
public:
    BdfReader(const std::string& name, Gb2312& gb2312) : name_(name), gb2312_(gb2312) {}

    SourceFont read(std::istream& in) {
        std::string text;
        // Lines after ENDFONT are not read, so trailing text does no harm.
        while (!ended_ && std::getline(in, text)) {
            ++line_;
            const std::string_view lineText = withoutCarriageReturn(text);
            const auto fields = words(lineText);
            if (!fields.empty()) {
                take(lineText, fields);
            }
        }
        if (in.bad()) {
            throw FontError(name_ + ": read error");
        }
        if (!ended_) {
            fail(pending_ ? "the font ends inside a glyph" : "the font ends before ENDFONT");
        }
        if (font_.empty()) {
            throw FontError(name_ + ": no glyphs in the font");
        }
        return std::move(font_);
    }

private:
    [[noreturn]] void fail(const std::string& what) const { failAt(name_, line_, what); }

    void take(std::string_view lineText, const std::vector<std::string_view>& fields) {
        const std::string_view keyword = fields.front();
        if (!started_) {
            if (keyword != "STARTFONT") {
                fail("a BDF font begins with STARTFONT");
            }
            started_ = true;
            return;
        }
        // Inside a bitmap every line but ENDCHAR is taken as a row of digits, so a misplaced
        // keyword is reported as a bad row.
        if (pending_ && pending_->inBitmap && keyword != "ENDCHAR") {
            bitmapRow(keyword);
        } else if (pending_) {
            glyphLine(keyword, fields);
        } else {
            headerLine(lineText, keyword, fields);
        }
    }

    void headerLine(std::string_view lineText, std::string_view keyword,
                    const std::vector<std::string_view>& fields) {
        if (keyword == "FONTBOUNDINGBOX") {
            fontBox_ = box(fields);
        } else if (keyword == "FONT_ASCENT") {
            ascent_ = number(fields, 1);
        } else if (keyword == "FONT_DESCENT") {
            descent_ = number(fields, 1);
        } else if (keyword == "CHARSET_REGISTRY") {
            // The value is the rest of the line, quoted.
            std::string_view value = lineText.substr(lineText.find(keyword) + keyword.size());
            // Cut from the whole line because the split fields would lose the spaces inside a
            // quoted value. A value of blanks alone becomes an empty registry, which still counts
            // as given.
            const std::size_t first = value.find_first_not_of(" \t");
            value = first == std::string_view::npos
                        ? std::string_view()
                        : value.substr(first, value.find_last_not_of(" \t") - first + 1);
            registry_ = std::string(unquoted(value));
        } else if (keyword == "STARTCHAR") {
            // Runs once: header lines that come after the first glyph no longer change the
            // indexing or cellAscent_.
            if (!indexing_) {
                beginGlyphs();
            }
            pending_.emplace();
        } else if (keyword == "ENDFONT") {
            ended_ = true;
        } else if (keyword == "ENCODING" || keyword == "BITMAP" || keyword == "ENDCHAR") {
            fail(std::string(keyword) + " outside a glyph (STARTCHAR ... ENDCHAR)");
        }
    }

    void glyphLine(std::string_view keyword, const std::vector<std::string_view>& fields) {
        if (keyword == "ENCODING") {
            pending_->encoding = number(fields, 1);
        } else if (keyword == "DWIDTH") {
            pending_->advance = number(fields, 1);
        } else if (keyword == "BBX") {
            pending_->box = box(fields);
        } else if (keyword == "BITMAP") {
            if (!pending_->box) {
                // beginGlyphs has refused fonts without a bounding box, so bitmapRow can rely on a
                // box being there.
                pending_->box = fontBox_;
            }
            pending_->inBitmap = true;
        } else if (keyword == "ENDCHAR") {
            endGlyph();
        } else if (keyword == "STARTCHAR" || keyword == "ENDFONT") {
            fail(std::string(keyword) + " before the ENDCHAR of the glyph before it");
        }
    }

    // Checks the cell size and how the glyphs are indexed, once, before the
    // first glyph.
    void beginGlyphs() {
        if (!fontBox_) {
            fail("FONTBOUNDINGBOX is missing before the first glyph");
        }
        // Without FONT_ASCENT and FONT_DESCENT the bounding box gives both: a box of 16 16 0 -2
        // has ascent 16 - 2 = 14 and descent 2, which together fill the cell.
        const std::int64_t ascent = ascent_.value_or(fontBox_->height + fontBox_->y);
        const std::int64_t descent = descent_.value_or(-fontBox_->y);
        if (fontBox_->width > Cell || ascent < 0 || descent < 0 || ascent + descent > Cell) {
            fail("the font's cells are " + std::to_string(fontBox_->width) + " x " +
                 std::to_string(ascent + descent) +
                 " pixels; the glyph files take fonts of 16 x 16");
        }
        cellAscent_ = ascent;
        const std::string registry = upper(registry_.value_or(""));
        if (registry.starts_with("ISO10646")) {
            indexing_ = Indexing::Unicode;
        } else if (registry.starts_with("GB2312")) {
            indexing_ = Indexing::Gb2312;
        } else if (!registry_) {
            fail("the font has no CHARSET_REGISTRY, so it is unknown whether GB2312 or Unicode "
                 "indexes it");
        } else {
            fail("CHARSET_REGISTRY \"" + *registry_ + "\" is neither GB2312 nor ISO10646");
        }
    }

    void bitmapRow(std::string_view digits) {
        const Box& glyphBox = *pending_->box;
        const std::int64_t row = pending_->rowsRead++;
        // Rows are padded to whole bytes of two digits each: 9 pixels take (9 + 7) / 8 = 2 bytes,
        // so 4 digits. Digits beyond these are accepted and ignored.
        const std::size_t needed = (static_cast<std::size_t>(glyphBox.width) + 7) / 8 * 2;
        if (!allHex(digits) || digits.size() < needed) {
            fail("a bitmap row needs " + std::to_string(needed) + " hex digits for a glyph " +
                 std::to_string(glyphBox.width) + " pixels wide");
        }
        // BDF measures y upwards from the baseline to the box's lower edge, while cell rows count
        // down from the top. With ascent 14, a box 10 high at y 0 starts at 14 - 0 - 10 = row 4;
        // at y -2 it starts at row 6.
        const std::int64_t cellRow = cellAscent_ - glyphBox.y - glyphBox.height + row;
        if (cellRow < 0 || cellRow >= Cell) {
            return;
        }
        auto& bits = pending_->glyph.rows[static_cast<std::size_t>(cellRow)];
        // Clipping the columns here keeps the shift below within 0 to 15. A box at x -2 starts
        // with its column 2, and one 16 wide at x 4 stops before column 12.
        const std::int64_t first = std::max<std::int64_t>(0, -glyphBox.x);
        const std::int64_t last = std::min<std::int64_t>(glyphBox.width, Cell - glyphBox.x);
        for (std::int64_t column = first; column < last; ++column) {
            // Each digit holds four pixels, the leftmost in its highest bit: column 5 is bit 2 of
            // digit 1. The length and hex checks above ensure that there is a digit to parse.
            const auto digit = *parseHex(digits.substr(static_cast<std::size_t>(column / 4), 1));
            if ((digit >> (3 - column % 4)) & 1) {
                bits |= static_cast<std::uint16_t>(0x8000 >> (glyphBox.x + column));
            }
        }
    }

    void endGlyph() {
        Pending glyph = std::move(*pending_);
        // Cleared before the checks, so that the lines after a skipped glyph are read as header
        // lines again.
        pending_.reset();
        const Box glyphBox = glyph.box.value_or(*fontBox_);
        // A glyph without BITMAP has 0 rows and passes only when its box has height 0.
        const std::int64_t rows = glyph.inBitmap ? glyph.rowsRead : 0;
        if (rows != glyphBox.height) {
            fail("the glyph has " + std::to_string(rows) + " bitmap rows, its BBX says " +
                 std::to_string(glyphBox.height));
        }
        if (!glyph.encoding) {
            fail("the glyph has no ENCODING");
        }
        const auto code = codePoint(*glyph.encoding);
        // Tested after the row count, so a malformed glyph is refused even when its code would be
        // skipped.
        if (!code) {
            return;
        }
        // Without DWIDTH the box's width decides. The mask drops ink right of the eighth column,
        // which a half-width cell has no room for.
        if (glyph.advance.value_or(glyphBox.width) <= Cell / 2) {
            glyph.glyph.width = Cell / 2;
            for (auto& bits : glyph.glyph.rows) {
                bits &= 0xFF00;
            }
        }
        // When two glyphs share a code, the later one wins.
        font_[*code] = glyph.glyph;
    }

    // The Unicode code point of a glyph's ENCODING; nothing for glyphs
    // outside the font's character set.
    std::optional<char32_t> codePoint(int encoding) {
        // BDF gives ENCODING -1 to glyphs without a standard code.
        if (encoding < 0) {
            return std::nullopt;
        }
        if (*indexing_ == Indexing::Unicode) {
            return encoding <= 0x10FFFF ? std::optional<char32_t>(static_cast<char32_t>(encoding))
                                        : std::nullopt;
        }
        if (encoding > 0xFFFF) {
            return std::nullopt;
        }
        // The 7-bit form of the code and the EUC-CN form differ only in the
        // top bit of each byte.
        const BytePair pair{static_cast<std::uint8_t>((encoding >> 8) | 0x80),
                            static_cast<std::uint8_t>((encoding & 0xFF) | 0x80)};
        // Single-byte codes fall out here: 0x41 becomes the pair 80 C1, whose first byte is below
        // A1.
        if (pair.first < 0xA1 || pair.first > 0xFE || pair.second < 0xA1 || pair.second > 0xFE) {
            return std::nullopt;
        }
        return gb2312_.toUnicode(pair);
    }

    // Field 0 is the keyword, so values count from 1. A missing field and one that is no number
    // fail alike.
    int number(const std::vector<std::string_view>& fields, std::size_t at) const {
        const auto value = at < fields.size() ? parseInt(fields[at]) : std::nullopt;
        if (!value) {
            fail(std::string(fields.front()) + " needs a whole number here");
        }
        return *value;
    }

    Box box(const std::vector<std::string_view>& fields) const {
        const Box result{number(fields, 1), number(fields, 2), number(fields, 3),
                         number(fields, 4)};
        // x and y may be negative, but bitmapRow casts the width to an unsigned type and needs it
        // to be 0 or more.
        if (result.width < 0 || result.height < 0) {
            fail(std::string(fields.front()) + " needs a width and height of 0 or more");
        }
        return result;
    }

    // Held by reference, as is the decoder, so both must outlive the reader.
    const std::string& name_;
    Gb2312& gb2312_;
    SourceFont font_;
    long line_ = 0;
    bool started_ = false;
    bool ended_ = false;
    std::optional<Box> fontBox_;
    std::optional<std::int64_t> ascent_;
    std::optional<std::int64_t> descent_;
    std::optional<std::string> registry_;
    std::optional<Indexing> indexing_;
    // Rows from the cell's top down to the baseline, set by beginGlyphs before any bitmap row is
    // placed.
    std::int64_t cellAscent_ = 0;
    std::optional<Pending> pending_;
};

} // namespace

SourceFont readBdfFont(std::istream& in, const std::string& name, Gb2312& gb2312) {
    return BdfReader(name, gb2312).read(in);
}

} // namespace tessavue::mkfont
