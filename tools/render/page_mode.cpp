// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_mode.h"

#include "base/run_time_error.h"
#include "glyphs/fonts.h"
#include "glyphs/glyph_folders.h"
#include "glyphs/half_width.h"
#include "glyphs/vertical_forms.h"
#include "load_text.h"
#include "png_file.h"
#include "qt_surface/image_surface.h"
#include "render/column_drawing.h"
#include "render/memory_scroll_bar.h"
#include "render/page_view.h"
#include "render_errors.h"
#include "text/encoding/text_glyphs.h"

#include <QString>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace tessavue::render_cli {

namespace {

// The glyphs `doc` is drawn with, as the viewer draws it in the set asked
// for (an empty document: the set's file with rows A8 and A9).
// The glyph files found as the viewer finds them, or in --font-dir.
FontFiles findGlyphFiles(const RenderOptions& options, bool& FontSimp) {
    FontFiles fonts;
    const bool found = options.fontDir.empty() ? FindFontsAnywhere(fonts, FontSimp)
                                               : FindFonts(fonts, FontSimp, options.fontDir);
    if (!found) {
        // The viewer's message names the current directory; a folder given
        // with --font-dir is named instead.
        throw FileFailure({}, options.fontDir.empty()
                                  ? std::string(NoFontsMessage)
                                  : "Both font files: cclib.16 and cclibf.16 are not found in " +
                                        options.fontDir);
    }
    return fonts;
}

// The glyphs a page is drawn with: the table, and above 16 pixels the single
// bytes as the viewer draws them there, from the Unicode file's half-width
// glyphs (empty: the text font's).
struct PageGlyphSet {
    std::unique_ptr<GlyphTable> table;
    std::vector<Glyph> text;
};

// A text in another script (`shown`) is drawn as the viewer draws it, each
// character as itself: it needs cclib.16 and the Unicode glyph file.
PageGlyphSet loadGlyphs(const RenderOptions& options, const Document& doc = {},
                        const Document* shown = nullptr) {
    // Columns set the marks in their vertical places and forms.
    bool FontSimp = true;
    const FontFiles fonts = findGlyphFiles(options, FontSimp);
    if (options.simplified) {
        FontSimp = *options.simplified;
    }
    const int size = options.typeSize;
    if (shown != nullptr) {
        FontSimp = true;
    }
    if (const std::string missing =
            size == BaseGlyphSize ? std::string() : MissingFileAt(fonts, FontSimp, size);
        !missing.empty()) {
        throw FileFailure(fonts.FontDir + missing,
                          "--type-size draws with it, and it is not there");
    }
    auto glyphs = std::make_unique<GlyphTable>(size);
    const UnicodeGlyphs unicode = LoadUnicodeGlyphs(fonts, size);
    const FontFiles::Larger files = fonts.at(size);
    if (shown != nullptr && (!files.simplified || unicode.empty())) {
        throw FileFailure(
            fonts.FontDir +
                GlyphFileName(files.simplified ? UnicodeFontFile : SimplifiedFontFile, size),
            "--script draws with it, and it is not there whole");
    }
    try {
        shown != nullptr ? LoadGlyphsForScript(fonts, *shown, unicode, *glyphs)
                         : LoadGlyphsForText(fonts, FontSimp, doc, unicode, *glyphs);
    } catch (const RunTimeError& error) {
        throw FileFailure(FontPath(fonts, FontSimp, size), error.what());
    }
    if (options.vertical) {
        DrawVerticalForms(*glyphs, unicode);
    }
    return {std::move(glyphs),
            size == BaseGlyphSize ? std::vector<Glyph>{} : HalfWidthTextGlyphs(unicode)};
}

std::string pageName(int page, int pages) {
    const std::size_t width = std::max<std::size_t>(3, std::to_string(pages).size());
    std::string number = std::to_string(page);
    number.insert(0, width - number.size(), '0');
    return "page-" + number + ".png";
}

// What a page is drawn in: the paper, the ink of glyphs and characters, and
// the page's black outline.
std::vector<QRgb> pageColours(const RenderOptions& options) {
    return {rgbOf(options.paper), rgbOf(options.ink), rgbOf(clBlack)};
}

void writePages(MemoryScrollBar& bar, const ImageSurface& surface, const Document& doc,
                const std::string& folder, const std::vector<QRgb>& colours) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder)) {
        throw FileFailure(folder, "cannot make the folder");
    }
    // A page step below 1 comes only from a line gap below -16, whose pages
    // show no lines: every position is then a page.
    const int step = std::max(bar.pageStep(), 1);
    const int pages = (doc.LineCount() - 1) / step + 1;
    // Progress on one line rewritten in place, for a person at a terminal
    // only: a pipe or a file gets nothing.
    const bool showProgress = ::isatty(STDERR_FILENO) == 1;
    for (int page = 1; page <= pages; ++page) {
        bar.setPosition(1 + (page - 1) * step);
        writePng(surface.image(), (std::filesystem::path(folder) / pageName(page, pages)).string(),
                 colours);
        if (showProgress) {
            std::fprintf(stderr, "\rpage %d of %d", page, pages);
        }
    }
    if (showProgress) {
        std::fputc('\n', stderr);
    }
}

// The glyph set for a person to look at: the cell of row r (first byte
// A0 + r) and column c (second byte A0 + c) at x = 32 + 18 (c - 1),
// y = 32 + 18 (r - 1), each glyph that draws its pair (rows A8 and A9 from the
// Unicode file when it is there) in
// black on white, two pixels between cells; the bytes in hexadecimal left of
// the rows and above the columns, in the text font.
// At a larger type size the cells are that size, two pixels apart, and the
// margins scaled alike.
constexpr int SpecimenRows = 87;
constexpr int SpecimenColumns = 94;

void drawHex(ImageSurface& surface, int x, int y, int byte) {
    constexpr char Digits[] = "0123456789ABCDEF";
    surface.setPenPos({x, y});
    surface.drawText(static_cast<std::uint8_t>(Digits[byte >> 4]));
    surface.drawText(static_cast<std::uint8_t>(Digits[byte & 0xF]));
}

void writeSpecimen(const RenderOptions& options) {
    // With --vertical the set twice: as lines set it, and to its right as
    // columns set it (the marks in their vertical places and forms).
    RenderOptions lines = options;
    lines.vertical = false;
    std::vector<PageGlyphSet> panels;
    panels.push_back(loadGlyphs(lines));
    if (options.vertical) {
        panels.push_back(loadGlyphs(options));
    }
    const int cell = options.typeSize;
    const int SpecimenOrigin = CellMetrics{cell}.scaled(32);
    const int SpecimenStep = cell + 2;
    const int panelWidth =
        SpecimenOrigin + SpecimenStep * (SpecimenColumns - 1) + cell + SpecimenOrigin / 2;
    const int height =
        SpecimenOrigin + SpecimenStep * (SpecimenRows - 1) + cell + SpecimenOrigin / 2;
    ImageSurface surface(QSize(panelWidth * static_cast<int>(panels.size()), height));
    if (surface.image().isNull()) {
        throw RunTimeError(errors::OutOfMemory);
    }
    surface.setFillColour(clWhite);
    surface.setTextColour(clBlack);
    surface.useTextGlyphs(panels.front().text);
    const int textTop = (SpecimenOrigin - surface.charSize().height()) / 2;
    for (std::size_t p = 0; p < panels.size(); ++p) {
        const GlyphTable& glyphs = *panels[p].table;
        const int left = panelWidth * static_cast<int>(p);
        for (int c = 1; c <= SpecimenColumns; ++c) {
            drawHex(surface, left + SpecimenOrigin + SpecimenStep * (c - 1), textTop, 0xA0 + c);
        }
        for (int r = 1; r <= SpecimenRows; ++r) {
            const int y = SpecimenOrigin + SpecimenStep * (r - 1);
            drawHex(surface, left + (SpecimenOrigin - 2 * surface.charSize().width()) / 2, y,
                    0xA0 + r);
            for (int c = 1; c <= SpecimenColumns; ++c) {
                const int k = glyphs.numberOf(static_cast<std::uint8_t>(0xA0 + r),
                                              static_cast<std::uint8_t>(0xA0 + c));
                surface.setPixelBlock(left + SpecimenOrigin + SpecimenStep * (c - 1), y,
                                      glyphs.glyph(k), clBlack);
            }
        }
    }
    const std::vector<QRgb> colours{rgbOf(clWhite), rgbOf(clBlack)};
    writePng(surface.image(), options.output, colours);
}

// The Unicode glyph file's CJK blocks for a person to look at: 256 cells a
// row, each block from a new row, the code point of a row's first cell in
// hexadecimal left of it, black on white.
struct Block {
    char32_t first;
    char32_t last;
};
constexpr Block SpecimenBlocks[] = {{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}};
constexpr int UnicodeColumns = 256;

void writeUnicodeSpecimen(const RenderOptions& options) {
    bool FontSimp = true;
    const FontFiles fonts = findGlyphFiles(options, FontSimp);
    const int cell = options.typeSize;
    const UnicodeGlyphs unicode = LoadUnicodeGlyphs(fonts, cell);
    if (unicode.empty()) {
        throw FileFailure(fonts.FontDir + GlyphFileName(UnicodeFontFile, cell),
                          "not found, or not 65536 records");
    }
    const int SpecimenOrigin = CellMetrics{cell}.scaled(32);
    const int SpecimenStep = cell + 2;
    const int UnicodeLabel = CellMetrics{cell}.scaled(6 * 8);
    int rows = 0;
    for (const Block& block : SpecimenBlocks) {
        rows += static_cast<int>((block.last - block.first) / UnicodeColumns + 1);
    }
    const int width = UnicodeLabel + SpecimenStep * UnicodeColumns + SpecimenOrigin / 2;
    const int height = SpecimenOrigin / 2 + SpecimenStep * rows + SpecimenOrigin / 2;
    ImageSurface surface(QSize(width, height));
    if (surface.image().isNull()) {
        throw RunTimeError(errors::OutOfMemory);
    }
    surface.setFillColour(clWhite);
    surface.setTextColour(clBlack);
    if (cell != BaseGlyphSize) {
        surface.useTextGlyphs(HalfWidthTextGlyphs(unicode));
    }
    int y = SpecimenOrigin / 2;
    for (const Block& block : SpecimenBlocks) {
        for (char32_t row = block.first; row <= block.last;
             row += UnicodeColumns, y += SpecimenStep) {
            char label[8];
            std::snprintf(label, sizeof label, "%04X", static_cast<unsigned>(row));
            surface.setPenPos({4, y});
            for (const char* c = label; *c != 0; ++c) {
                surface.drawText(static_cast<std::uint8_t>(*c));
            }
            for (int c = 0; c < UnicodeColumns && row + static_cast<char32_t>(c) <= block.last;
                 ++c) {
                surface.setPixelBlock(UnicodeLabel + SpecimenStep * c, y, unicode[row + c],
                                      clBlack);
            }
        }
    }
    const std::vector<QRgb> colours{rgbOf(clWhite), rgbOf(clBlack)};
    writePng(surface.image(), options.output, colours);
}

void render(const RenderOptions& options) {
    if (options.mode == Mode::Specimen) {
        options.unicodeSet ? writeUnicodeSpecimen(options) : writeSpecimen(options);
        return;
    }
    ViewState view;
    SetPageSize(view, options.width, options.height);
    view.Vertical = options.vertical;
    // Columns as long as the page is high, as the viewer lays them out.
    RenderOptions laidOut = options;
    if (options.vertical) {
        laidOut.chars = ColumnCells(view.PageHeight);
    }
    // Larger glyphs: the same page at their size.
    const CellMetrics cells{options.typeSize};
    view.CellSize = cells.size;
    view.PageWidth = static_cast<std::int16_t>(cells.scaled(view.PageWidth));
    view.PageHeight = static_cast<std::int16_t>(cells.scaled(view.PageHeight));
    Document doc;
    loadText(options, doc);
    layOutText(laidOut, doc);
    const std::optional<encoding::ScriptForm> form = shownInScript(options, doc);
    const Document* shown = form ? &form->shown : nullptr;
    const PageGlyphSet glyphs = loadGlyphs(options, doc, shown);

    ImageSurface surface(QSize(view.PageWidth, view.PageHeight));
    if (surface.image().isNull()) {
        throw RunTimeError(errors::OutOfMemory);
    }
    surface.setFillColour(options.paper);
    surface.setTextColour(options.ink);
    surface.useTextGlyphs(glyphs.text);
    Drawing drawing{surface, doc, *glyphs.table, options.ink, options.lineGap()};
    drawing.Shown = shown;
    drawing.ShownRange = form ? form->converted : ByteRange{};
    MemoryScrollBar bar(
        [&drawing, &view](int position) { FollowScrollBar(drawing, view, position); });
    disNew(drawing, view, bar, [](const std::string&) {});
    if (options.mode == Mode::Pages) {
        writePages(bar, surface, doc, options.output, pageColours(options));
        return;
    }
    bar.setPosition(static_cast<int>(std::clamp<std::int64_t>(options.top, 1, doc.LineCount())));
    writePng(surface.image(), options.output, pageColours(options));
}

} // namespace

int runPageMode(const RenderOptions& options, std::ostream& err) {
    return runTellingFailures(err, options.file, [&] { render(options); });
}

} // namespace tessavue::render_cli
