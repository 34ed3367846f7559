// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the real main window through a row of hostile texts, each
// opened in turn through File > Open as a user would: every one gives its
// page or a clear error box, the page never shows a text that is gone, and
// the window still shows the plain text opened last.
#include "form1.h"
#include "page/client_area.h"
#include "qt_surface/char_cells.h"
#include "support/temp_dir.h"
#include "viewer_process.h"
#include "window_driver.h"

#include <QMessageBox>
#include <QScrollBar>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessavue {
namespace {

using testing::glyphNumberAt;
using testing::grabPage;
using testing::scrollBar;
using testing::TempDir;
namespace fs = std::filesystem;

constexpr int Gap = 6; // the first run's line gap
constexpr Colour Ink = clGreen;

int glyphOf(const char* pair) {
    return GlyphIndex(static_cast<std::uint8_t>(pair[0]), static_cast<std::uint8_t>(pair[1]));
}

// The glyph drawn at column `column` (16 pixels each) of page line `line`.
int glyphAt(const QImage& page, int line, int column, int charsBefore = 0) {
    const int charWidth = CharCells(TextFont()).cellSize().width();
    return glyphNumberAt(page, 20 + charsBefore * charWidth + 16 * column, 10 + line * (16 + Gap),
                         Ink);
}

// Ink anywhere on the page, and ink inside the rectangle alone.
int inkOn(const QImage& page) {
    return testing::countOf(page, Ink);
}
int inkIn(const QImage& page, const QRect& area) {
    return testing::countOf(page.copy(area), Ink);
}

// The cells of the first `chars` single-byte characters of the first line.
QRect firstCells(int chars) {
    const QSize cell = CharCells(TextFont()).cellSize();
    return QRect(20, 10, chars * cell.width(), cell.height());
}

std::string repeated(std::string_view piece, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes) {
        text += piece;
    }
    text.resize(bytes);
    return text;
}

std::string lines(int count, std::string_view line, std::string_view last = {}) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += i + 1 == count && !last.empty() ? last : line;
    }
    return text;
}

enum class Outcome {
    Shown,     // the new text is on the page
    Failed,    // read, but it cannot be shown: an error box, and a page without text
    Unread,    // it cannot be read: an error box, caption and page as before
    Unchanged, // nothing was opened: caption and page as before
};

struct Step {
    const char* name;
    // Makes the file in the folder and returns the name typed into the dialog.
    std::function<fs::path(const TempDir&)> make;
    Outcome outcome;
    // Failed: the error box's text. Unchanged: a warning of the dialog's own
    // that names the file, or "" for none.
    const char* message = "";
    // Shown: the caption; for the others, checked when given.
    const char* caption = "";
    // Shown: what the first page must hold.
    std::function<void(const QImage&)> firstPage = {};
    // Shown: what the page must hold with the scroll bar at its end.
    std::function<void(const QImage&)> lastPage = {};
    // Runs once the dialog has closed, before the window reads the file.
    std::function<void(const fs::path&)> afterDialog = {};
};

fs::path written(const TempDir& dir, const char* name, const std::string& bytes) {
    return dir.write(name, bytes);
}

std::vector<Step> hostileSteps() {
    const std::string ThreeLines = "\xB0\xA1\xB0\xA2 ab\n\xB0\xA3\nx\xB0\xA4\n";
    return {
        {"an empty file", [](const TempDir& d) { return written(d, "empty.gb", ""); },
         Outcome::Failed, "Scrollbar property out of range",
         "Viewing - empty.gb   File Size: 0 bytes, sorted as     0 lines"},
        {"one byte", [](const TempDir& d) { return written(d, "one.gb", "x"); }, Outcome::Shown, "",
         "Viewing - one.gb   File Size: 1 bytes, sorted as     1 lines",
         [](const QImage& page) {
             EXPECT_GT(inkIn(page, firstCells(1)), 0);
             EXPECT_EQ(inkOn(page), inkIn(page, firstCells(1)));
         }},
        {"a lead byte at the end", [](const TempDir& d) { return written(d, "lead.gb", "ab\xB0"); },
         Outcome::Shown, "", "Viewing - lead.gb   File Size: 3 bytes, sorted as     1 lines",
         [](const QImage& page) {
             // The lone lead byte draws nothing.
             EXPECT_GT(inkIn(page, firstCells(2)), 0);
             EXPECT_EQ(inkOn(page), inkIn(page, firstCells(2)));
         }},
        {"1 MB of 0xFF",
         [](const TempDir& d) { return written(d, "ff.gb", std::string(1 << 20, '\xFF')); },
         Outcome::Shown, "", "Viewing - ff.gb   File Size: 1048576 bytes, sorted as 11398 lines",
         [](const QImage& page) {
             // Pairs FF FF lie past the last glyph and draw glyph 1, 46 a line.
             EXPECT_EQ(glyphAt(page, 0, 0), 1);
             EXPECT_EQ(glyphAt(page, 21, 45), 1);
             EXPECT_EQ(glyphAt(page, 0, 46), 0);
         },
         [](const QImage& page) {
             // The last line holds the last 52 bytes.
             EXPECT_EQ(glyphAt(page, 0, 25), 1);
             EXPECT_EQ(glyphAt(page, 0, 26), 0);
             EXPECT_EQ(glyphAt(page, 1, 0), 0);
         }},
        {"NUL bytes",
         [](const TempDir& d) {
             return written(d, "nul.gb", std::string("\0\0\0\xB0\xA1\n\0\n", 8));
         },
         Outcome::Shown, "", "Viewing - nul.gb   File Size: 8 bytes, sorted as     2 lines",
         [](const QImage& page) {
             // Each NUL takes one character cell.
             EXPECT_EQ(glyphAt(page, 0, 0, 3), glyphOf("\xB0\xA1"));
         }},
        {"10 MB without a line end",
         [](const TempDir& d) {
             return written(d, "nolf.gb", repeated("\xB0\xA1 words ", 10 << 20));
         },
         Outcome::Failed, "List index out of bounds"},
        {"as many lines as the table holds",
         [](const TempDir& d) {
             return written(d, "full.gb", lines(16368, "\xB0\xA1\n", "\xB0\xA2\n"));
         },
         Outcome::Shown, "", "Viewing - full.gb   File Size: 49104 bytes, sorted as 16368 lines",
         [](const QImage& page) { EXPECT_EQ(glyphAt(page, 21, 0), glyphOf("\xB0\xA1")); },
         [](const QImage& page) {
             EXPECT_EQ(glyphAt(page, 0, 0), glyphOf("\xB0\xA2"));
             EXPECT_EQ(glyphAt(page, 1, 0), 0);
         }},
        {"a text of 16369 lines",
         [](const TempDir& d) { return written(d, "over.gb", lines(16369, "\xB0\xA1\n")); },
         Outcome::Failed, "List index out of bounds"},
        {"a read-only file",
         [](const TempDir& d) {
             const auto path = written(d, "readonly.gb", "\xB0\xA3\n");
             fs::permissions(path, fs::perms(0444));
             EXPECT_NE(::access(path.c_str(), W_OK), 0) << "the file must be read-only";
             return path;
         },
         Outcome::Shown, "", "Viewing - readonly.gb   File Size: 3 bytes, sorted as     1 lines",
         [](const QImage& page) { EXPECT_EQ(glyphAt(page, 0, 0), glyphOf("\xB0\xA3")); }},
        {"a folder",
         [](const TempDir& d) {
             fs::create_directory(d.file("folder.gb"));
             return d.file("folder.gb");
         },
         Outcome::Unchanged},
        {"a file deleted after the dialog",
         [](const TempDir& d) { return written(d, "deleted.gb", "\xB0\xA4\n"); },
         Outcome::Unchanged,
         "",
         "",
         {},
         {},
         [](const fs::path& path) { fs::remove(path); }},
        {"a symbolic link loop",
         [](const TempDir& d) {
             fs::create_symlink("loop2.gb", d.file("loop.gb"));
             fs::create_symlink("loop.gb", d.file("loop2.gb"));
             return d.file("loop.gb");
         },
         Outcome::Unchanged, "loop.gb"},
        {"an unreadable file",
         [](const TempDir& d) {
             const auto path = written(d, "secret.gb", "\xB0\xA5\n");
             fs::permissions(path, fs::perms::none);
             EXPECT_NE(::access(path.c_str(), R_OK), 0) << "the file must be unreadable";
             return path;
         },
         Outcome::Unread, "File access denied"},
        {"a FIFO",
         [](const TempDir& d) {
             const auto path = d.file("pipe.gb");
             EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
             return path;
         },
         Outcome::Unread, "File access denied"},
        {"a plain text", [=](const TempDir& d) { return written(d, "plain.gb", ThreeLines); },
         Outcome::Shown, "", "Viewing - plain.gb   File Size: 15 bytes, sorted as     3 lines",
         [](const QImage& page) {
             EXPECT_EQ(glyphAt(page, 0, 0), glyphOf("\xB0\xA1"));
             EXPECT_EQ(glyphAt(page, 0, 1), glyphOf("\xB0\xA2"));
             EXPECT_EQ(glyphAt(page, 1, 0), glyphOf("\xB0\xA3"));
             EXPECT_EQ(glyphAt(page, 2, 0, 1), glyphOf("\xB0\xA4"));
             EXPECT_EQ(glyphAt(page, 3, 0), 0);
         }},
    };
}

void expectNoText(TForm1& window, const char* name) {
    EXPECT_EQ(window.page().document().LineCount(), 0) << name;
    EXPECT_EQ(inkOn(grabPage(window)), 0) << name;
}

void runStep(TForm1& window, const Step& step, const TempDir& dir) {
    const std::string captionBefore = window.windowTitle().toStdString();
    const QImage pageBefore = grabPage(window);
    const fs::path path = step.make(dir);
    const auto afterDialog = [&] {
        if (step.afterDialog) {
            step.afterDialog(path);
        }
    };
    const testing::OpenSeen seen = testing::openThroughMenu(window, path, afterDialog);
    const std::string caption = step.caption;

    switch (step.outcome) {
    case Outcome::Shown:
        EXPECT_TRUE(seen.boxes.empty())
            << step.name << ": " << seen.boxes.front().text.toStdString();
        EXPECT_EQ(window.windowTitle().toStdString(), caption) << step.name;
        step.firstPage(grabPage(window));
        if (step.lastPage) {
            scrollBar(window).setValue(scrollBar(window).maximum());
            step.lastPage(grabPage(window));
            scrollBar(window).setValue(1);
        }
        break;
    case Outcome::Failed:
        // A text over the line limit is then offered without it (answered
        // No here).
        if (step.message == std::string("List index out of bounds")) {
            ASSERT_EQ(seen.boxes.size(), 2u) << step.name;
            EXPECT_EQ(seen.boxes[1].icon, QMessageBox::Question) << step.name;
        } else {
            ASSERT_EQ(seen.boxes.size(), 1u) << step.name;
        }
        EXPECT_EQ(seen.boxes[0].text.toStdString(), step.message) << step.name;
        EXPECT_EQ(seen.boxes[0].icon, QMessageBox::Critical) << step.name;
        EXPECT_EQ(seen.boxes[0].buttons, QStringList{"OK"}) << step.name;
        if (!caption.empty()) {
            EXPECT_EQ(window.windowTitle().toStdString(), caption) << step.name;
        }
        expectNoText(window, step.name);
        // Moving through the text that was there draws nothing of it.
        scrollBar(window).setValue(scrollBar(window).maximum());
        expectNoText(window, step.name);
        scrollBar(window).setValue(1);
        break;
    case Outcome::Unread:
        ASSERT_EQ(seen.boxes.size(), 1u) << step.name;
        EXPECT_EQ(seen.boxes[0].text.toStdString(), step.message) << step.name;
        EXPECT_EQ(window.windowTitle().toStdString(), captionBefore) << step.name;
        EXPECT_EQ(grabPage(window), pageBefore) << step.name;
        break;
    case Outcome::Unchanged:
        if (*step.message != '\0') {
            EXPECT_FALSE(seen.dialogTook) << step.name;
            ASSERT_EQ(seen.boxes.size(), 1u) << step.name;
            EXPECT_TRUE(seen.boxes[0].text.contains(step.message)) << step.name;
        } else {
            EXPECT_TRUE(seen.boxes.empty()) << step.name;
        }
        EXPECT_EQ(window.windowTitle().toStdString(), captionBefore) << step.name;
        EXPECT_EQ(grabPage(window), pageBefore) << step.name;
        break;
    }
}

TEST(BadInputRun, EveryHostileTextInTurnThenAPlainOne) {
    const bool passed = testing::inViewerProcess([] {
        testing::ViewerFolder folder(true, true);
        auto window = testing::startViewer();
        ASSERT_FALSE(window->terminated());
        for (const Step& step : hostileSteps()) {
            runStep(*window, step, folder.dir());
            ASSERT_TRUE(window->isVisible()) << step.name;
        }
    });
    EXPECT_TRUE(passed);
}

} // namespace
} // namespace tessavue
