// SPDX-License-Identifier: GPL-3.0-or-later
// The window's Chinese words under a real X server, where fontconfig's
// rules (smoothing, hinting) apply as on a desktop: drawn in the glyph
// files' own pixels, each ink pixel one colour and each other pixel the
// ground's.
#include "glyphs/fonts.h"
#include "glyphs/glyph_table.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "x_server_support.h"

#include <QImage>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace tessavue {
namespace {

namespace fs = std::filesystem;
using testing::onPath;

// A desktop's fontconfig without any Chinese font: its faces smoothed and
// hinted fully, as desktops set them.
constexpr const char* DesktopFonts = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <cachedir>CACHE</cachedir>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
    <edit name="autohint" mode="assign"><bool>true</bool></edit>
  </match>
</fontconfig>
)";

// Whether `image` shows `glyph` exactly with its cell at (x, y).
bool showsExactlyAt(const QImage& image, const Glyph& glyph, int x, int y) {
    std::optional<QRgb> ink;
    std::optional<QRgb> ground;
    for (int row = 0; row < 16; ++row) {
        const int bits = glyph[2 * row] << 8 | glyph[2 * row + 1];
        for (int column = 0; column < 16; ++column) {
            const QRgb pixel = image.pixel(x + column, y + row);
            std::optional<QRgb>& wanted = (bits >> (15 - column) & 1) != 0 ? ink : ground;
            if (!wanted) {
                wanted = pixel;
            } else if (*wanted != pixel) {
                return false;
            }
        }
    }
    return ink && ground && *ink != *ground;
}

bool showsExactly(const QImage& image, const Glyph& glyph) {
    for (int y = 0; y + 16 <= image.height(); ++y) {
        for (int x = 0; x + 16 <= image.width(); ++x) {
            if (showsExactlyAt(image, glyph, x, y)) {
                return true;
            }
        }
    }
    return false;
}

TEST(InterfaceFontUnderX, TheMenuBarsChineseIsTheGlyphFilesPixels) {
    if (!onPath("xvfb-run") || !onPath("xdotool") || !onPath("import")) {
        GTEST_SKIP() << "needs xvfb-run, xdotool and import";
    }
    if (!fs::exists("/usr/share/fonts/truetype/dejavu") &&
        !fs::exists("/usr/share/fonts/truetype/liberation2")) {
        GTEST_SKIP() << "needs the DejaVu or Liberation fonts for the desktop's Latin";
    }
    testing::TempDir dir;
    std::string config = DesktopFonts;
    config.replace(config.find("CACHE"), 5, (dir.path() / "cache").string());
    const fs::path fonts = dir.write("fonts.conf", config);
    const fs::path out = dir.path() / "out";
    fs::create_directory(out);
    const auto run = testing::runProgram(
        "/usr/bin/env",
        {"LANG=zh_CN.UTF-8", "LANGUAGE=zh_CN", "LC_ALL=C.UTF-8",
         "FONTCONFIG_FILE=" + fonts.string(), "QT_QPA_PLATFORM=xcb", "QT_SCALE_FACTOR=1",
         "xvfb-run", "-a", "-n", "170", "-s", "-screen 0 1280x1024x24",
         TESSAVUE_INTERFACE_FONT_DRIVER, TESSAVUE_GLYPH_DIR, out.string(), TESSAVUE_PROGRAM});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const QImage window = QImage(QString::fromStdString((out / "window.png").string()))
                              .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(window.isNull());
    FontFiles files{std::string(TESSAVUE_GLYPH_DIR) + "/", true, true};
    GlyphTable glyphs;
    LoadFont(files, true, glyphs);
    // 文 and 件 of the menu bar's 文件, in the window's top rows.
    const QImage menuBar = window.copy(0, 0, window.width(), 40);
    EXPECT_TRUE(showsExactly(menuBar, glyphs.glyph(GlyphIndex(0xCE, 0xC4)))) << "文";
    EXPECT_TRUE(showsExactly(menuBar, glyphs.glyph(GlyphIndex(0xBC, 0xFE)))) << "件";
}

} // namespace
} // namespace tessavue
