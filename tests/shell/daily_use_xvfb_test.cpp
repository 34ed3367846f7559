// SPDX-License-Identifier: GPL-3.0-or-later
// The built viewer under a real X server, started as a user types it: a
// file named on the command line (by its full path, relative to the current
// folder, on a screen scaled by 2, or missing), then Page Down and a turn of
// the wheel, Ctrl+A and Ctrl+C. The window's pixels are read back from
// screenshots, the copied text with xclip.
#include "glyphs/glyph_table.h"
#include "render/colour.h"
#include "support/run_program.h"
#include "viewer_support.h"
#include "x_server_support.h"

#include <QImage>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iconv.h>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace tessavue {
namespace {

namespace fs = std::filesystem;
using testing::linesOf;
using testing::onPath;
using testing::pageTop;
using testing::pixelAt;

QImage shot(const fs::path& path) {
    return QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32);
}

// The glyph number in the top row of the first glyph on line `k`, read at
// `scale` device pixels to the page pixel; -1 when a page pixel does not
// show as a whole block of one colour.
int glyphOnLine(const QImage& image, int k, int scale) {
    const int top = pageTop(image);
    if (top < 0) {
        return -1;
    }
    const int y = top + scale * (10 + k * 22 + 1);
    int number = 0;
    for (int bit = 0; bit < 16; ++bit) {
        const int x = scale * (20 + bit);
        const std::uint32_t colour = pixelAt(image, x, y);
        for (int dy = 0; dy < scale; ++dy) {
            for (int dx = 0; dx < scale; ++dx) {
                if (pixelAt(image, x + dx, y + dy) != colour) {
                    return -1;
                }
            }
        }
        number = number << 1 | (colour == clGreen ? 1 : 0);
    }
    return number;
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// GB2312 text as UTF-8, by the C library's converter.
std::string utf8Of(const std::string& gb) {
    const iconv_t cd = ::iconv_open("UTF-8", "GB18030");
    std::string out(gb.size() * 3, '\0');
    char* in = const_cast<char*>(gb.data());
    std::size_t inLeft = gb.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    ::iconv(cd, &in, &inLeft, &to, &outLeft);
    ::iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

int numbered(int line) {
    return GlyphIndex(0xB0, static_cast<std::uint8_t>(0xA1 + line - 1));
}

struct StartCase {
    const char* name;
    bool fullPath;
    const char* scale; // QT_SCALE_FACTOR
    bool missing;
};

TEST(DailyUseUnderX, AFileNamedOnTheCommandLineOpensAndScrolls) {
    if (!onPath("xvfb-run") || !onPath("xdotool") || !onPath("import") || !onPath("xclip")) {
        GTEST_SKIP() << "needs xvfb-run, xdotool, import and xclip";
    }
    const std::vector<StartCase> cases = {
        {"full path", true, "1", false},
        {"relative to the current folder", false, "1", false},
        {"on a screen scaled by 2", true, "2", false},
        {"a file that does not exist", false, "1", true},
    };
    for (const auto& c : cases) {
        testing::TempDir dir;
        dir.write("cclib.16", testing::glyphFile(true));
        dir.write("cclibf.16", testing::glyphFile(false));
        std::string text;
        for (int line = 0; line < 60; ++line) {
            text += '\xB0';
            text += static_cast<char>(0xA1 + line);
            text += '\n';
        }
        const fs::path file = c.missing ? dir.file("gone.gb") : dir.write("sixty.gb", text);
        const fs::path out = dir.path() / "out";
        fs::create_directory(out);

        const int scale = std::stoi(c.scale);
        const auto start = [&] {
            return testing::runProgram("/usr/bin/env",
                                       // A server number of its own to start from: two xvfb-run -a
                                       // started at once by parallel tests may otherwise take the
                                       // same one.
                                       {std::string("QT_SCALE_FACTOR=") + c.scale,
                                        "QT_QPA_PLATFORM=xcb", "xvfb-run", "-a", "-n", "140", "-s",
                                        "-screen 0 1800x1300x24", TESSAVUE_DAILY_USE_DRIVER,
                                        dir.path().string(), out.string(), TESSAVUE_PROGRAM,
                                        c.fullPath ? file.string() : file.filename().string()});
        };
        auto run = start();
        // On a loaded machine the server has been seen to turn the viewer
        // away before it drew anything; such a start is tried once more,
        // and what the first one said is kept in the log.
        if (run.status != 0 &&
            run.err.find("neither the page nor a box showed") != std::string::npos) {
            std::cerr << c.name << ": the viewer did not start under X, tried again:\n" << run.err;
            run = start();
        }
        ASSERT_EQ(run.status, 0) << c.name << "\n" << run.err << run.out;

        const auto captions = linesOf(out / "captions.txt");
        const QImage shown = shot(out / "shown.png");
        ASSERT_FALSE(shown.isNull()) << c.name;
        if (c.missing) {
            ASSERT_EQ(captions.size(), 2u) << c.name;
            EXPECT_EQ(captions[0], "box: tessavue") << c.name;
            EXPECT_TRUE(captions[1].starts_with("Tessavue:  Chinese  File Viewer")) << c.name;
            EXPECT_EQ(glyphOnLine(shown, 0, scale), 0) << c.name << ": an empty page";
            continue;
        }
        EXPECT_EQ(captions, (std::vector<std::string>{"Viewing - sixty.gb   File Size: 180 bytes, "
                                                      "sorted as    60 lines"}))
            << c.name;
        EXPECT_EQ(glyphOnLine(shown, 0, scale), numbered(1)) << c.name;
        EXPECT_EQ(glyphOnLine(shown, 1, scale), numbered(2)) << c.name;
        // Page Down moves by the page step, 22 lines; the wheel by 3.
        EXPECT_EQ(glyphOnLine(shot(out / "paged.png"), 0, scale), numbered(23)) << c.name;
        EXPECT_EQ(glyphOnLine(shot(out / "wheeled.png"), 0, scale), numbered(26)) << c.name;
        // The whole text, as UTF-8, on the clipboard and as the primary
        // selection.
        const std::string utf8 = utf8Of(text);
        EXPECT_EQ(fileText(out / "clipboard.txt"), utf8) << c.name;
        EXPECT_EQ(fileText(out / "primary.txt"), utf8) << c.name;
        // A text shown anew takes back what the old one offered.
        EXPECT_TRUE(fs::exists(out / "primary-after.txt")) << c.name;
        EXPECT_EQ(fileText(out / "primary-after.txt"), "") << c.name;
    }
}

} // namespace
} // namespace tessavue
