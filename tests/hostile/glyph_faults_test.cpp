// SPDX-License-Identifier: GPL-3.0-or-later
// Glyph files that are short, over-long, unreadable, or removed or cut
// short while the viewer runs, on the real main window: a fault is shown in
// its error box, the program goes on, and the page draws what was loaded.
#include "form1.h"
#include "glyphs/glyph_table.h"
#include "support/temp_dir.h"
#include "viewer_process.h"
#include "window_driver.h"

#include <QMessageBox>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tessavue {
namespace {

using testing::glyphNumberAt;
using testing::grabPage;
using testing::pixelAt;
using testing::ViewerFolder;
namespace fs = std::filesystem;

constexpr std::size_t FileBytes = std::size_t{GlyphTable::GlyphCount} * GlyphTable::GlyphBytes;

// Two glyphs: B0A1 (glyph 659) and F7FE, the last glyph of the file.
constexpr const char* TwoGlyphs = "\xB0\xA1\xF7\xFE\n";

// What the glyph cell at column `column` of the first line shows: its
// number from the top row, and whether the row below is solid (the
// simplified set of the test's files) rather than the two edge columns.
struct Cell {
    int number;
    bool solid;
};
Cell cellAt(const QImage& page, int column) {
    const int x = 20 + 16 * column;
    return {glyphNumberAt(page, x, 10, clGreen), pixelAt(page, x + 7, 12) == clGreen};
}

struct StartCase {
    const char* name;
    std::function<void(const testing::TempDir&)> files;
    const char* error; // the box at start-up, or "" for none
    // What the page shows of the two glyphs once a text is open.
    Cell first;
    Cell last;
};

TEST(GlyphFaults, AtStartUpAFaultIsShownAndTheWindowGoesOn) {
    const std::vector<StartCase> cases = {
        {"a glyph file one byte short",
         [](const testing::TempDir& d) {
             d.write("cclib.16", testing::glyphFile(true).substr(0, FileBytes - 1));
         },
         "Read beyond end of file",
         {659, true},
         {0, false}},
        {"glyph files with bytes after the last record",
         [](const testing::TempDir& d) {
             d.write("cclib.16", testing::glyphFile(true) + std::string(1000, '\xFF'));
             d.write("cclibf.16", testing::glyphFile(false) + std::string(1000, '\xFF'));
         },
         "",
         {659, true},
         {7426, true}},
        {"an unreadable glyph file",
         [](const testing::TempDir& d) {
             const auto path = d.write("cclib.16", testing::glyphFile(true));
             fs::permissions(path, fs::perms::none);
             EXPECT_NE(::access(path.c_str(), R_OK), 0) << "must be unreadable";
         },
         "File access denied",
         {0, false},
         {0, false}},
    };
    for (const StartCase& c : cases) {
        const bool passed = testing::inViewerProcess([&] {
            ViewerFolder folder(false, false);
            c.files(folder.dir());
            std::unique_ptr<TForm1> window;
            {
                testing::BoxAnswerer boxes;
                window = testing::startViewer();
                ASSERT_EQ(boxes.seen().size(), *c.error == '\0' ? 0u : 1u) << c.name;
                if (*c.error != '\0') {
                    EXPECT_EQ(boxes.seen()[0].text.toStdString(), c.error) << c.name;
                    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Critical) << c.name;
                }
            }
            ASSERT_FALSE(window->terminated()) << c.name;
            EXPECT_TRUE(window->isVisible()) << c.name;
            folder.dir().write("two.gb", TwoGlyphs);
            const auto open = testing::openThroughMenu(*window, folder.dir().file("two.gb"));
            EXPECT_TRUE(open.boxes.empty()) << c.name;
            const QImage page = grabPage(*window);
            EXPECT_EQ(cellAt(page, 0).number, c.first.number) << c.name;
            EXPECT_EQ(cellAt(page, 0).solid, c.first.solid) << c.name;
            EXPECT_EQ(cellAt(page, 1).number, c.last.number) << c.name;
            EXPECT_EQ(cellAt(page, 1).solid, c.last.solid) << c.name;
        });
        EXPECT_TRUE(passed) << c.name;
    }
}

struct LaterCase {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    const char* error;
};

TEST(GlyphFaults, ASetSpoiledAfterStartFailsToLoadAndTheProgramGoesOn) {
    const std::vector<LaterCase> cases = {
        {"removed", [](const fs::path& path) { fs::remove(path); }, "File not found"},
        {"cut short", [](const fs::path& path) { fs::resize_file(path, 100); },
         "Read beyond end of file"},
    };
    for (const LaterCase& c : cases) {
        const bool passed = testing::inViewerProcess([&] {
            ViewerFolder folder(true, true);
            folder.writeProfile(testing::PlainProfile);
            auto window = testing::startViewer();
            folder.dir().write("two.gb", TwoGlyphs);
            testing::openThroughMenu(*window, folder.dir().file("two.gb"));
            c.spoil(folder.dir().file("cclibf.16"));

            {
                testing::BoxAnswerer boxes;
                testing::trigger(*window, "mnuOriginal");
                ASSERT_EQ(boxes.seen().size(), 1u) << c.name;
                EXPECT_EQ(boxes.seen()[0].text.toStdString(), c.error) << c.name;
            }
            // The switch went as far as the load: marks and set changed, not
            // saved; the page still draws the glyphs of the table.
            EXPECT_FALSE(window->settings().FontSimp) << c.name;
            EXPECT_FALSE(window->settings().SettingsDirty) << c.name;
            const QImage page = grabPage(*window);
            EXPECT_EQ(cellAt(page, 0).number, 659) << c.name;
            EXPECT_EQ(cellAt(page, 1).number, 7426) << c.name;
            EXPECT_TRUE(cellAt(page, 1).solid) << c.name;

            // And the program goes on: back to the simplified set.
            {
                testing::BoxAnswerer boxes;
                testing::trigger(*window, "mnuSimplified");
                EXPECT_TRUE(boxes.seen().empty()) << c.name;
            }
            EXPECT_TRUE(window->settings().FontSimp) << c.name;
            EXPECT_TRUE(window->settings().SettingsDirty) << c.name;
            EXPECT_TRUE(cellAt(grabPage(*window), 0).solid) << c.name;
        });
        EXPECT_TRUE(passed) << c.name;
    }
}

} // namespace
} // namespace tessavue
