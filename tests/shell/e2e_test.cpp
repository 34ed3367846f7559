// SPDX-License-Identifier: GPL-3.0-or-later
// The built program in a real X server: started in a folder with glyph
// files, driven through its menus and dialogs with xdotool, its window's
// pixels read back from screenshots and its profile read after Exit.
#include "glyphs/glyph_table.h"
#include "render/colour.h"
#include "support/run_program.h"
#include "viewer_support.h"
#include "x_server_support.h"

#include <QImage>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tessavue {
namespace {

namespace fs = std::filesystem;
using testing::glyphNumberAt;
using testing::linesOf;
using testing::onPath;
using testing::pageTop;
using testing::pixelAt;

// Line `k` (from 0) of the page starts with the glyph read back here.
int glyphOnLine(const QImage& shot, int top, int k) {
    return glyphNumberAt(shot, 20, top + 10 + k * 22, clGreen);
}

TEST(EndToEnd, OpenPageAndExitThroughTheMenus) {
    if (!onPath("xvfb-run") || !onPath("xdotool")) {
        GTEST_SKIP() << "needs xvfb-run and xdotool";
    }
    testing::TempDir dir;
    dir.write("cclib.16", testing::glyphFile(true));
    dir.write("cclibf.16", testing::glyphFile(false));
    // Two Chinese characters and a word; then 40 characters, one display
    // line at 46 characters per line and two at 30.
    std::string text = "\xD6\xD0\xCE\xC4 ab\n";
    for (int c = 0; c < 40; ++c) {
        text += '\xB0';
        text += static_cast<char>(0xA1 + c);
    }
    text += '\n';
    const auto textPath = dir.write("t.gb", text);
    const fs::path out = dir.path() / "out";
    fs::create_directory(out);

    const auto run = testing::runProgram(
        // A server number of its own to start from, apart from the other X
        // test's: two xvfb-run -a started at once may take the same one.
        "/usr/bin/env",
        {"xvfb-run", "-a", "-n", "110", "-s", "-screen 0 1024x768x24", TESSAVUE_E2E_DRIVER,
         TESSAVUE_PROGRAM, dir.path().string(), textPath.string(), out.string()});
    ASSERT_EQ(run.status, 0) << run.err << run.out;

    const auto captions = linesOf(out / "captions.txt");
    ASSERT_EQ(captions.size(), 3u);
    EXPECT_TRUE(captions[0].starts_with("Tessavue:  Chinese  File Viewer")) << captions[0];
    EXPECT_EQ(captions[1], "Viewing - t.gb   File Size: 89 bytes, sorted as     2 lines");
    EXPECT_EQ(captions[2], "Viewing - t.gb   File Size: 89 bytes, sorted as     3 lines");

    const QImage opened = QImage(QString::fromStdString((out / "opened.png").string()))
                              .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(opened.isNull());
    const int top = pageTop(opened);
    ASSERT_GT(top, 0);
    EXPECT_EQ(glyphOnLine(opened, top, 0), GlyphIndex(0xD6, 0xD0));
    EXPECT_EQ(glyphNumberAt(opened, 36, top + 10, clGreen), GlyphIndex(0xCE, 0xC4));
    EXPECT_EQ(glyphOnLine(opened, top, 1), GlyphIndex(0xB0, 0xA1));
    // Below its top row each test glyph of the simplified set is solid.
    for (int row = 2; row <= 16; ++row) {
        EXPECT_EQ(pixelAt(opened, 20, top + 10 + row), clGreen) << row;
        EXPECT_EQ(pixelAt(opened, 35, top + 10 + row), clGreen) << row;
    }
    EXPECT_EQ(pixelAt(opened, 20, top + 10), clWhite);
    EXPECT_EQ(glyphOnLine(opened, top, 2), 0) << "two lines only";

    const QImage paged = QImage(QString::fromStdString((out / "paged.png").string()))
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(paged.isNull());
    EXPECT_EQ(glyphOnLine(paged, top, 1), GlyphIndex(0xB0, 0xA1));
    EXPECT_EQ(glyphOnLine(paged, top, 2), GlyphIndex(0xB0, 0xA1 + 30));

    // Nothing is written but the profile: no history, settings or cache of
    // the dialogs used.
    std::vector<std::string> writtenFiles;
    for (const fs::path& folder : {dir.path() / "home", dir.path() / "config"}) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_directory()) {
                writtenFiles.push_back(fs::relative(entry.path(), dir.path()).string());
            }
        }
    }
    EXPECT_EQ(writtenFiles, std::vector<std::string>{"config/Tessavue.ini"});

    std::ifstream profile(dir.path() / "config" / "Tessavue.ini", std::ios::binary);
    std::ostringstream written;
    written << profile.rdbuf();
    EXPECT_EQ(written.str(),
              "[Colours]\nForeColour0=32768\nBackColour0=16777215\n\n[Font]\nFontSimp=1\n\n"
              "[Page]\nNumC_Line=60\nLineGap=6\n");
}

} // namespace
} // namespace tessavue
