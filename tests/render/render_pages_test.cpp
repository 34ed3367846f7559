// SPDX-License-Identifier: GPL-3.0-or-later
// tessavue-render drawing pages, run as a program, against pages this test
// draws on its own from the same glyph files.
#include "fixtures.h"
#include "glyphs/fonts.h"
#include "qt_surface/char_cells.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "text/layout.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace tessavue {
namespace {

using testing::runProgram;

// Runs the rendering program on a made-up text and made-up font files and compares the PNG files
// it writes with pages worked out here. The fixture fills a temporary folder with two fonts of
// random bytes and the sample text; a test turns settings into arguments, runs the program and
// hands the same settings to expectedPage. That function repeats the layout with QPainter and its
// own glyph lookup, sharing only line splitting, the text font and small helpers with the code
// under test. Other tests cover page series, specimen sheets, error texts and exit statuses.
constexpr int FontFileBytes = GlyphTable::GlyphCount * GlyphTable::GlyphBytes;

std::string randomBytes(unsigned seed, int size) {
    // The standard fixes the sequence of mt19937 for a given seed, so a seed gives the same font
    // bytes on every platform.
    std::mt19937 random(seed);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    for (char& b : bytes) {
        b = static_cast<char>(random());
    }
    return bytes;
}

// Chinese characters from every kind of row (AB and AC have no glyphs, F7FE
// is the last one, 80 lies below them all), words, spaces, TAB, CR and LF,
// and a lead byte as the very last byte.
std::string sampleText() {
    std::mt19937 random(4);
    const std::string pairs[] = {"\xA1\xA1", "\xA9\xFE", "\xAB\xA1", "\xB0\xA1", "\xC4\xE3",
                                 "\xF7\xFE", "\x80\x41", "\xD6\xD0", "\xFF\xFF", "\xA3\xC1"};
    const std::string words[] = {"Tessavue", "page", "ABC", "x", "\t", "\r", "\x01", " ", " "};
    std::string text;
    for (int part = 0; part < 700; ++part) {
        // Of nine outcomes one adds a word, one an LF and seven a pair. The plain remainder is
        // used because the results of the library's distributions may differ between
        // implementations.
        switch (random() % 9) {
        case 0:
            text += words[random() % std::size(words)];
            break;
        case 1:
            text += '\n';
            break;
        default:
            text += pairs[random() % std::size(pairs)];
        }
    }
    // The added lead byte has no second byte after it, so the last page must end without a
    // character for it.
    return text + "\xB5";
}

int glyphNumber(std::uint8_t first, std::uint8_t second) {
    const int row = first - 0xA0;
    const int cell = second - 0xA0;
    // Rows below 11 count from the first glyph and rows above 12 from row - 9. B0 A1 is row 16,
    // cell 1, and gives 7 * 94 + 1 = 659; F7 FE gives 78 * 94 + 94 = 7426. Rows 11 and 12 give 0,
    // and 80 41 gives a negative number; whatever falls outside the table becomes glyph 1.
    const int k = row < 11 ? (row - 1) * 94 + cell : row > 12 ? (row - 9) * 94 + cell : 0;
    return k >= 1 && k <= GlyphTable::GlyphCount ? k : 1;
}

// The defaults have to equal the program's own, because DefaultsAreTheFirstRunSettings compares a
// run without these options with them. Designated initialisers in the tests must follow the order
// of the members.
struct Settings {
    int chars = 46;
    int gap = 6;
    int top = 1;
    int width = 789;
    int height = 506;
    bool simplified = true;
    Colour ink = clGreen;
    Colour paper = clWhite;
};

// The page as the viewer paints it, drawn here step by step.
QImage expectedPage(const std::string& text, const std::string& font, const Settings& s) {
    Document doc = testing::documentOf(text, {});
    // The line width is given in bytes, two for each Chinese character: 46 characters make 92.
    sort_lines(doc, static_cast<std::int16_t>(2 * s.chars));
    // The program's width includes 16 pixels for the scroll bar, which are not part of the page:
    // 789 gives 773.
    QImage page(s.width - 16, s.height, QImage::Format_RGB32);
    page.fill(QColor(qRgb(redOf(s.paper), greenOf(s.paper), blueOf(s.paper))));
    const QRgb ink = qRgb(redOf(s.ink), greenOf(s.ink), blueOf(s.ink));
    QPainter painter(&page);
    painter.setPen(Qt::black);
    // drawRect with a one-pixel pen covers one pixel more than the size it is given, so 1 is taken
    // off to keep the outline inside the image.
    painter.drawRect(0, 0, page.width() - 1, page.height() - 1);
    const QFont textFont = TextFont();
    const QFontMetrics metrics(textFont);
    const int cellWidth = metrics.horizontalAdvance(QLatin1Char('M'));
    painter.setFont(textFont);
    painter.setPen(QColor(ink));
    // Text is drawn with its cell filled in the paper colour, which is read from a pixel just
    // inside the outline.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(page.pixelColor(1, 1));

    // May be negative: gap -20 gives 466 / -4 = -116, so the last line comes before the first and
    // the page stays empty.
    const int visible = std::min((s.height - 40) / (s.gap + 16), doc.LineCount());
    // A top beyond the text becomes the last line. The text must have at least one line, since
    // clamp needs its lower bound not to exceed the upper.
    const int top = std::clamp(s.top, 1, doc.LineCount());
    const int last = std::min(top + visible, doc.LineCount());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    int y = 10;
    for (int n = top; n <= last; ++n) {
        const int start = doc.LineTable.at(n - 1);
        // The last line has no following start to end at, so it runs to the end of the text.
        const int end = n < doc.LineCount() ? doc.LineTable.at(n) : doc.TextSize;
        int x = 20;
        for (int pos = start; pos < end; ++pos) {
            if (bytes[pos] < 0x80) {
                if (bytes[pos] != '\r' && bytes[pos] != '\n') {
                    // Clipping keeps a character that is wider than its cell from painting over
                    // its neighbours.
                    painter.setClipRect(x, y, cellWidth, metrics.ascent() + metrics.descent());
                    painter.drawText(x, y + metrics.ascent(), QString(QChar(bytes[pos])));
                    painter.setClipping(false);
                    x += cellWidth;
                }
            } else if (pos + 1 < doc.TextSize) {
                const int k = glyphNumber(bytes[pos], bytes[pos + 1]);
                Glyph glyph;
                // Glyphs are numbered from 1 and take 32 bytes each, so glyph 659 starts at byte
                // 658 * 32 = 21056.
                std::copy_n(font.begin() + (k - 1) * 32, 32, glyph.begin());
                testing::referenceGlyph(glyph, x, y, [&](int px, int py) {
                    // Glyphs can reach past the right or bottom edge, and setPixel must not be
                    // given a point outside the image.
                    if (page.rect().contains(px, py)) {
                        page.setPixel(px, py, ink);
                    }
                });
                x += 16;
                ++pos;
            }
        }
        y += 16 + s.gap;
    }
    return page;
}

std::string hex(Colour c) {
    // Room for exactly the seven characters of #RRGGBB and the closing null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", redOf(c), greenOf(c), blueOf(c));
    return text;
}

// Passes every setting, even those at their default, so the page depends on the options and not on
// the program's own defaults.
std::vector<std::string> argumentsFor(const Settings& s, const std::string& fontDir) {
    return {"--chars",    std::to_string(s.chars),
            "--gap",      std::to_string(s.gap),
            "--top",      std::to_string(s.top),
            "--size",     std::to_string(s.width) + "x" + std::to_string(s.height),
            "--set",      s.simplified ? "simplified" : "original",
            "--ink",      hex(s.ink),
            "--paper",    hex(s.paper),
            "--font-dir", fontDir};
}

void expectSamePage(const QImage& actual, const QImage& expected, const std::string& what) {
    // An image that could not be read is null, and is reported here before its size is compared. A
    // failed ASSERT ends this helper but not the calling test.
    ASSERT_FALSE(actual.isNull()) << what;
    const QImage image = actual.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), expected.size()) << what;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            ASSERT_EQ(image.pixel(x, y), expected.pixel(x, y)) << what << " at " << x << "," << y;
        }
    }
}

class RenderPages : public ::testing::Test {
protected:
    // The members are initialised in the order they are declared, so the folder, fonts and text
    // are ready when this body writes the files.
    RenderPages() {
        dir.write(SimplifiedFontFile, simplified);
        dir.write(OriginalFontFile, original);
        file = dir.write("sample.gb", text).string();
    }
    testing::ProgramResult render(std::vector<std::string> args) const {
        // The text file goes last, after the options; args is taken by value, so the caller's list
        // is not changed.
        args.push_back(file);
        return runProgram(TESSAVUE_RENDER, args);
    }

    testing::TempDir dir;
    // The two sets come from different seeds, so a page drawn with the wrong set does not match.
    const std::string simplified = randomBytes(21, FontFileBytes);
    const std::string original = randomBytes(22, FontFileBytes);
    const std::string text = sampleText();
    std::string file;
};

TEST_F(RenderPages, PageIsTheViewersPagePixelForPixel) {
    // Top 1000 lies past the end of the sample and has to show its last line, and gap -20 has to
    // give an outlined page without text.
    const Settings cases[] = {
        {},
        {.chars = 20, .gap = 1, .top = 3},
        {.gap = 20, .top = 1000, .width = 400, .height = 300},
        {.top = 7,
         .width = 300,
         .height = 120,
         .simplified = false,
         .ink = 0x000000FF,
         .paper = 0x00800000},
        {.chars = 50, .top = 2, .width = 1000, .height = 700},
        {.gap = -20},
    };
    for (const Settings& s : cases) {
        const auto out = dir.file("page.png").string();
        std::vector<std::string> args = argumentsFor(s, dir.path().string());
        args.insert(args.end(), {"-o", out});
        const auto result = render(args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, "");
        const std::string what = ::testing::PrintToString(args);
        expectSamePage(QImage(QString::fromStdString(out)),
                       expectedPage(text, s.simplified ? simplified : original, s), what);
        // Without this, a run that wrote nothing could pass on the image of the case before it.
        std::filesystem::remove(out);
    }
}

TEST_F(RenderPages, DefaultsAreTheFirstRunSettings) {
    const auto out = dir.file("default.png").string();
    // -oFILE and --font-dir=DIR, as the GNU rules write them.
    const auto result = render({"--font-dir=" + dir.path().string(), "-o" + out});
    ASSERT_EQ(result.status, 0) << result.err;
    // Written with a palette of the page's few colours, each kept exactly.
    EXPECT_EQ(QImage(QString::fromStdString(out)).format(), QImage::Format_Indexed8);
    expectSamePage(QImage(QString::fromStdString(out)), expectedPage(text, simplified, {}),
                   "defaults");
}

TEST_F(RenderPages, EveryPageOnePerPageStep) {
    // (200 - 40) / 22 = 7 lines below the first: a step of 8 lines.
    const Settings s{.width = 300, .height = 200};
    const auto pages = dir.file("pages");
    std::vector<std::string> args = argumentsFor(s, dir.path().string());
    args.insert(args.end(), {"--pages", pages.string()});
    const auto result = render(args);
    ASSERT_EQ(result.status, 0) << result.err;
    Document doc = testing::documentOf(text, {});
    // The same 92 bytes a line that expectedPage uses for 46 characters; another value would give
    // a different number of pages.
    sort_lines(doc, 92);
    const int count = (doc.LineCount() + 7) / 8;
    ASSERT_GT(count, 2);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(pages)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order. The numbers are padded to three digits, so
    // sorting by name gives page order.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(static_cast<int>(names.size()), count);
    for (int page = 1; page <= count; ++page) {
        char name[32];
        std::snprintf(name, sizeof name, "page-%03d.png", page);
        EXPECT_EQ(names[static_cast<std::size_t>(page - 1)], name);
        Settings at = s;
        at.top = 1 + (page - 1) * 8;
        expectSamePage(QImage(QString::fromStdString((pages / name).string())),
                       expectedPage(text, simplified, at), name);
    }
    // Progress is told at a terminal only: run under script(1), it is one
    // line rewritten in place; into a pipe, as above, nothing.
    EXPECT_EQ(result.err, "");
    if (std::filesystem::exists("/usr/bin/script")) {
        std::string command = std::string("'") + TESSAVUE_RENDER + "'";
        // The command goes through a shell, so each argument is put in single quotes; none of them
        // may contain one.
        for (const std::string& arg : args) {
            command += " '" + arg + "'";
        }
        command += " '" + file + "'";
        const auto atTerminal =
            testing::runProgram("/usr/bin/script", {"-qec", command, "/dev/null"});
        EXPECT_EQ(atTerminal.status, 0) << atTerminal.out;
        const std::string last = "\rpage " + std::to_string(count) + " of " + std::to_string(count);
        // A carriage return directly between two messages shows that the line is rewritten and no
        // new one is started.
        EXPECT_NE(atTerminal.out.find("page 1 of " + std::to_string(count) + "\rpage 2 of"),
                  std::string::npos)
            << atTerminal.out;
        EXPECT_NE(atTerminal.out.find(last), std::string::npos) << atTerminal.out;
    }
}

TEST_F(RenderPages, ErrorsGiveTheirTextAndStatusOne) {
    testing::TempDir onlySimplified;
    onlySimplified.write(SimplifiedFontFile, simplified);
    testing::TempDir noFonts;
    const std::string here = dir.path().string();
    const auto empty = dir.write("empty.gb", "").string();
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::string about = "tessavue-render: ";
    const std::string missing = dir.file("missing.gb").string();
    const std::string original = (onlySimplified.path() / OriginalFontFile).string();
    // Failures to do with the text or its layout name the text file, a missing font is named by
    // its own path, and when neither font is there the folder is named.
    const Case cases[] = {
        {{"--font-dir", here, "--", empty}, about + empty + ": Scrollbar property out of range\n"},
        {{"--font-dir", here, "--gap", "-16"}, about + file + ": Division by zero\n"},
        {{"--font-dir", here, "--chars", "0"}, about + file + ": List index out of bounds\n"},
        {{"--font-dir", noFonts.path().string()},
         about + "Both font files: cclib.16 and cclibf.16 are not found in " +
             noFonts.path().string() + "\n"},
        {{"--font-dir", onlySimplified.path().string(), "--set", "original"},
         about + original + ": File not found\n"},
        {{"--font-dir", here, "--", missing}, about + missing + ": File not found\n"},
    };
    for (const auto& c : cases) {
        for (const std::string mode : {"-o", "--pages"}) {
            const auto out = dir.file("out").string();
            std::vector<std::string> args = {mode, out};
            args.insert(args.end(), c.args.begin(), c.args.end());
            // With "--" the text is given already; otherwise the sample.
            const auto result = c.args.size() > 2 && c.args[2] == "--"
                                    ? runProgram(TESSAVUE_RENDER, args)
                                    : render(args);
            EXPECT_EQ(result.status, 1) << ::testing::PrintToString(args);
            EXPECT_EQ(result.err, c.err) << ::testing::PrintToString(args);
            // Holds for both modes: after an error neither the image nor the pages folder may be
            // left behind.
            EXPECT_FALSE(std::filesystem::exists(out)) << ::testing::PrintToString(args);
        }
    }
    // Here the text and fonts are fine and the output path fails, so the message names that path
    // instead of the text.
    const std::string nowhere = dir.file("no/such/folder.png").string();
    const auto unwritable = render({"--font-dir", here, "-o", nowhere});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err, about + nowhere + ": cannot write it: No such file or directory\n");
}

TEST_F(RenderPages, WrongUsageExitsWithStatusTwo) {
    // The size 16x100 is refused although both numbers are positive, as the 16 pixels for the
    // scroll bar would leave a page without width.
    const std::vector<std::vector<std::string>> cases = {
        {"-o"},
        {"-o", "a.png", "--pages", "dir"},
        {"--lines", "-o", "a.png"},
        {"-o", "a.png", "-o", "b.png"},
        {"-o", "a.png", "--size", "16x100"},
        {"-o", "a.png", "--size", "100x0"},
        {"-o", "a.png", "--size", "100"},
        {"-o", "a.png", "--ink", "red"},
        {"-o", "a.png", "--ink", "#12345"},
        {"-o", "a.png", "--paper", "#12345G"},
        {"-o", "a.png", "--set", "bold"},
        {"-o", "a.png", "--gap", "wide"},
        {"-o", "a.png", "--top"},
    };
    for (const auto& args : cases) {
        const auto result = render(args);
        // Status 2 sets a wrong command line apart from the 1 given when a well-formed command
        // fails.
        EXPECT_EQ(result.status, 2) << ::testing::PrintToString(args);
        EXPECT_NE(result.err.find("usage:"), std::string::npos);
    }
}

// The specimen shows every pair of rows A1 to F7 and cells A1 to FE: the
// cell at (32 + 18 (c - 1), 32 + 18 (r - 1)) holds the glyph of its pair,
// black on white, with white between the cells.
TEST_F(RenderPages, SpecimenShowsEveryPairsGlyphInItsCell) {
    for (const bool simplifiedSet : {true, false}) {
        const std::string path = (dir.path() / "specimen.png").string();
        const auto result = runProgram(TESSAVUE_RENDER, {"--font-dir", dir.path().string(), "--set",
                                                         simplifiedSet ? "simplified" : "original",
                                                         "--specimen", path});
        ASSERT_EQ(result.status, 0) << result.err;
        const QImage image =
            QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
        // The last column starts at 32 + 18 * 93 and the last row at 32 + 18 * 86, and each needs
        // 16 more pixels. Checking this first keeps the reads below inside the image.
        ASSERT_GE(image.width(), 32 + 18 * 93 + 16);
        ASSERT_GE(image.height(), 32 + 18 * 86 + 16);
        const std::string& glyphs = simplifiedSet ? simplified : original;
        for (int r = 1; r <= 87; ++r) {
            for (int c = 1; c <= 94; ++c) {
                // Rows 11 and 12 have no glyphs of their own, so their cells are expected to show
                // glyph 1.
                const int k = glyphNumber(static_cast<std::uint8_t>(0xA0 + r),
                                          static_cast<std::uint8_t>(0xA0 + c));
                const int left = 32 + 18 * (c - 1);
                const int top = 32 + 18 * (r - 1);
                for (int y = 0; y < 18; ++y) {
                    for (int x = 0; x < 18; ++x) {
                        bool ink = false;
                        // A cell takes 18 pixels each way and its glyph 16; the two left over must
                        // be white.
                        if (x < 16 && y < 16) {
                            const auto byte = static_cast<std::uint8_t>(
                                glyphs[static_cast<std::size_t>((k - 1) * 32 + 2 * y + x / 8)]);
                            ink = (byte >> (7 - x % 8)) & 1U;
                        }
                        // Pixels read from an RGB32 image have a full alpha byte, hence the
                        // leading FF in both values.
                        ASSERT_EQ(image.pixel(left + x, top + y), ink ? 0xFF000000U : 0xFFFFFFFFU)
                            << "row " << r << " cell " << c << " at " << x << "," << y;
                    }
                }
            }
        }
        // The bytes are written beside the rows and above the columns.
        const auto anyInk = [&image](int x0, int y0, int x1, int y1) {
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    if (image.pixel(x, y) != 0xFFFFFFFFU) {
                        return true;
                    }
                }
            }
            return false;
        };
        EXPECT_TRUE(anyInk(0, 32, 32, 48)) << "A1 beside the first row";
        EXPECT_TRUE(anyInk(32, 0, 48, 32)) << "A1 above the first column";
    }
    // A specimen needs no text, and giving one along with it counts as wrong usage.
    EXPECT_EQ(runProgram(TESSAVUE_RENDER, {"--specimen", "x.png", file}).status, 2);
}

// The Unicode file's specimen: its CJK blocks, 256 cells a row, each glyph
// in its cell; without the file, a clear refusal.
TEST_F(RenderPages, UnicodeSpecimenShowsTheCjkBlocks) {
    const std::string path = (dir.path() / "unicode.png").string();
    const std::vector<std::string> args{"--font-dir", dir.path().string(), "--set",
                                        "unicode",    "--specimen",        path};
    // This run has to come before the Unicode font is written, because it checks the refusal when
    // that file is absent.
    const auto missing = runProgram(TESSAVUE_RENDER, args);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cclibu.16"), std::string::npos) << missing.err;

    // One glyph of 32 bytes for each of the 65536 codes, 2097152 bytes in all.
    const std::string unicode = randomBytes(23, 0x10000 * 32);
    dir.write(UnicodeFontFile, unicode);
    const auto result = runProgram(TESSAVUE_RENDER, args);
    ASSERT_EQ(result.status, 0) << result.err;
    const QImage image = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    // 26 rows of Extension A, 82 of the URO, 2 of the compatibility block.
    EXPECT_EQ(image.height(), 16 + 18 * 110 + 16);
    // Each row's cells: row 0 is U+3400, row 26 U+4E00, row 108 U+F900.
    for (const auto& [row, code] : {std::pair{0, 0x3400}, std::pair{26, 0x4E00},
                                    std::pair{27, 0x4F00}, std::pair{108, 0xF900}}) {
        // The first two cells and the last show that a row starts at the right code, steps by one
        // and holds 256 cells.
        for (const int cell : {0, 1, 255}) {
            const auto k = static_cast<std::size_t>(code + cell);
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // This font is indexed by the code itself, without the 1 taken off in the
                    // other two sets: U+4E00 starts at byte 0x4E00 * 32.
                    const auto byte = static_cast<std::uint8_t>(unicode[k * 32 + 2 * y + x / 8]);
                    const bool ink = ((byte >> (7 - x % 8)) & 1U) != 0;
                    // The left margin is 48 pixels here, not the 32 of the other specimen, and the
                    // first row starts at 16.
                    ASSERT_EQ(image.pixel(48 + 18 * cell + x, 16 + 18 * row + y),
                              ink ? 0xFF000000U : 0xFFFFFFFFU)
                        << std::hex << k << " at " << x << "," << y;
                }
            }
        }
    }
}

} // namespace
} // namespace tessavue
