// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on the real Qt widgets: start-up, the commands, the page
// and its scroll bar, and shutdown, with the real dialogs answered from
// timers.
#include "dialogs/message_boxes.h"
#include "form1.h"
#include "glyphs/fonts.h"
#include "glyphs/glyph_table.h"
#include "page/client_area.h"
#include "qt_surface/char_cells.h"
#include "support/system_call_faults.h"
#include "text/line_list.h"
#include "viewer_support.h"
#include "window_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QColorDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <bit>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>

namespace tessavue {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// The action must exist under this object name: findChild gives null for an unknown one, and the
// result is used at once.
bool checked(TForm1& window, const char* action) {
    return window.findChild<QAction*>(QString::fromLatin1(action))->isChecked();
}

// Marks a pixel of the page as drawn last, straight in its image: any
// drawing of the page clears it away.
constexpr Colour Mark = 0xFF00FF;
// Grab any image meant for comparison before calling this, since the mark becomes part of the page
// until it is drawn again or pageDrawnSinceMarked takes it out.
void markPage(TForm1& window) {
    // The const_cast writes into the page's own image, past the drawing code. The value is Mark
    // with full alpha in front, and magenta reads the same whichever way round red and blue are
    // stored.
    const_cast<QImage&>(window.page().pageImage()).setPixel(300, 300, 0xFFFF00FF);
}
// Whether the page was drawn since markPage; if not, the mark goes again.
bool pageDrawnSinceMarked(TForm1& window, const QImage& before) {
    if (pixelAt(window.page().pageImage(), 300, 300) != Mark) {
        return true;
    }
    // Puts the old pixel back, so that a later comparison of the whole page with `before` is not
    // upset by the mark. `before` must therefore have been taken before markPage.
    const_cast<QImage&>(window.page().pageImage()).setPixel(300, 300, before.pixel(300, 300));
    return false;
}

// Line `k` (from 0) of the page holds the glyph whose top row is read here.
int glyphOnLine(const QImage& page, int k, int x = 20, int gap = 6, std::uint32_t ink = clGreen) {
    return glyphNumberAt(page, x, 10 + k * (16 + gap), ink);
}

// Reads exactly the first two bytes. They go through uint8_t because char may be signed, and 0xB0
// would then arrive as a negative number.
int glyphOf(const char* pair) {
    return GlyphIndex(static_cast<std::uint8_t>(pair[0]), static_cast<std::uint8_t>(pair[1]));
}

// The colour is captured by value because the answer runs later, when the dialog is open. If some
// other widget is open instead, the cast to a reference throws rather than going on with the wrong
// dialog.
ModalAnswers::Answer chooseColour(Colour colour) {
    return [colour](QWidget& widget) {
        auto& dialog = dynamic_cast<QColorDialog&>(widget);
        dialog.setCurrentColor(QColor(redOf(colour), greenOf(colour), blueOf(colour)));
        static_cast<QDialog&>(dialog).accept();
    };
}

// Opens `path` through the menu command and the file dialog. Pass `failure` exactly when a message
// box should follow: it is queued behind the file dialog and filled from the box. With null, no
// answer is queued for a box.
void openFile(TForm1& window, const fs::path& path, BoxSeen* failure = nullptr) {
    ModalAnswers answers;
    answers.then(chooseFile(path));
    if (failure != nullptr) {
        answers.thenBox(failure);
    }
    // The answers are queued first because the dialogs open and close within this call; afterwards
    // none may be left over.
    trigger(window, "mnuOpen");
    EXPECT_EQ(answers.left(), 0u) << path;
}

// Three lines: two glyphs and a word, one glyph, a glyph after a letter.
const std::string ThreeLines = "\xB0\xA1\xB0\xA2 ab\n\xB0\xA3\nx\xB0\xA4\n";

TEST(Viewer, StartsWithItsWindowAsDesigned) {
    ViewerFolder folder(true, true);
    auto window = startViewer();
    EXPECT_TRUE(window->windowTitle().startsWith("Tessavue:  Chinese  File Viewer"));
    // The client area is the page of 773 pixels plus the scroll bar of 16.
    EXPECT_EQ(window->centralWidget()->size(), QSize(789, 506));
    QScrollBar& bar = scrollBar(*window);
    EXPECT_EQ(bar.orientation(), Qt::Vertical);
    EXPECT_EQ(bar.geometry(), QRect(773, 0, 16, 506));
    EXPECT_EQ(bar.minimum(), 1);
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(bar.pageStep(), 24);
    // Without a text the top line is 0, although the bar already stands at its minimum of 1.
    // Opening a text makes it 1.
    EXPECT_EQ(window->page().view().TopLine, 0);
    EXPECT_EQ(window->page().view().PageWidth, 773);
    EXPECT_EQ(window->page().view().PageHeight, 506);
    EXPECT_EQ(window->profilePath(), folder.profile().string());

    // The outlined page in the background colour, beside the scroll bar.
    const QImage page = grabPage(*window);
    // An assertion, since the pixels read next reach to 772, 505 and need a page of this size.
    ASSERT_EQ(page.size(), QSize(773, 506));
    for (const auto& [x, y] : {std::pair{0, 0}, {772, 0}, {0, 505}, {772, 505}, {400, 0}}) {
        EXPECT_EQ(pixelAt(page, x, y), clBlack) << x << "," << y;
    }
    // The outline takes one pixel on each side, which leaves 773 - 2 by 506 - 2. The exact count
    // also shows that nothing else is drawn inside it.
    EXPECT_EQ(countOf(page, clWhite), 771 * 504);
}

struct StartCase {
    const char* name;
    bool simplified;
    bool original;
    // Empty means that no profile is written at all, which is a first run. That differs from a
    // profile that lacks some keys.
    std::optional<std::string> profile;
    // From here on the fields are what the settings must hold after start-up, not input.
    bool FontSimp;
    Colour ForeColour;
    Colour BackColour;
    std::int16_t NumC_Line;
    std::int16_t LineGap;
    bool SettingsDirty;
};

// Two sorts of default are told apart. With no profile the colours are green on white and the
// settings count as changed. With a profile that lacks the colour keys they are 0 and 2, and
// nothing counts as changed. When just one glyph set is present it is used whatever FontSimp says,
// again without marking the settings as changed.
TEST(Viewer, StartUpReadsTheProfileAndFindsTheGlyphFiles) {
    const std::vector<StartCase> cases = {
        {"first run", true, true, std::nullopt, true, clGreen, clWhite, 92, 6, true},
        {"a profile of only Page", true, true, "[Page]\nNumC_Line=60\nLineGap=3\n", true, 0, 2, 60,
         3, false},
        {"only the original set", false, true, "[Font]\nFontSimp=1\n", false, 0, 2, 92, 6, false},
        {"only the simplified set", true, false, "[Font]\nFontSimp=0\n", true, 0, 2, 92, 6, false},
        {"both, original chosen", true, true, "[Font]\nFontSimp=0\n", false, 0, 2, 92, 6, false},
    };
    for (const auto& c : cases) {
        ViewerFolder folder(c.simplified, c.original);
        if (c.profile) {
            folder.writeProfile(*c.profile);
        }
        auto window = startViewer();
        const Settings& s = window->settings();
        EXPECT_EQ(s.FontSimp, c.FontSimp) << c.name;
        EXPECT_EQ(s.ForeColour, c.ForeColour) << c.name;
        EXPECT_EQ(s.BackColour, c.BackColour) << c.name;
        EXPECT_EQ(s.NumC_Line, c.NumC_Line) << c.name;
        EXPECT_EQ(s.LineGap, c.LineGap) << c.name;
        EXPECT_EQ(s.SettingsDirty, c.SettingsDirty) << c.name;
        EXPECT_EQ(checked(*window, "mnuSimplified"), c.FontSimp) << c.name;
        EXPECT_EQ(checked(*window, "mnuOriginal"), !c.FontSimp) << c.name;
        // Read before a file is opened, so the pixel shows the bare background.
        EXPECT_EQ(pixelAt(grabPage(*window), 300, 300), c.BackColour) << c.name;

        // The set in use draws the page: solid below the top row, or edges.
        folder.dir().write("t.gb", "\xB0\xA1\n");
        openFile(*window, folder.dir().file("t.gb"));
        const QImage page = grabPage(*window);
        // The number is written out instead of coming from glyphOf, so GlyphIndex is not checked
        // against itself. The first line starts at 10 whatever the gap is, so the case with
        // LineGap=3 is read at the same place.
        EXPECT_EQ(glyphNumberAt(page, 20, 10, c.ForeColour), 659) << c.name;
        // Pixel 27, 20 is column 7, row 10 of the glyph that starts at 20, 10: inside it, and
        // inked in the simplified set alone. Column 15, read next, is its right edge and is inked
        // in both sets.
        EXPECT_EQ(pixelAt(page, 27, 20) == c.ForeColour, c.FontSimp) << c.name;
        EXPECT_EQ(pixelAt(page, 35, 20), c.ForeColour) << c.name;
    }
}

TEST(Viewer, WithoutGlyphFilesItSaysSoAndEnds) {
    ViewerFolder folder(false, false);
    BoxSeen box;
    ModalAnswers answers;
    // Queued before the window is made, because the box already appears during start-up.
    answers.thenBox(&box);
    ::testing::internal::CaptureStderr();
    auto window = startViewer();
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answers.left(), 0u);
    EXPECT_TRUE(window->terminated());
    // Standard error says where the files were looked for.
    EXPECT_NE(told.find("tessavue: neither cclib.16 nor cclibf.16 was found; looked in:\n  "),
              std::string::npos)
        << told;
    EXPECT_EQ(box.title, "Information");
    EXPECT_EQ(box.text, NoFontsMessage);
    EXPECT_EQ(box.icon, QMessageBox::Information);
    EXPECT_EQ(box.buttons, QStringList{"&Yes"});
    // Destroys the window first, so that anything written on the way out would be there for the
    // next check to find.
    window.reset();
    EXPECT_FALSE(fs::exists(folder.profile()));
}

// A file that is present but too short differs from having no file: the error goes to a critical
// box titled with the program's name, and the window stays open.
TEST(Viewer, AGlyphFileThatCannotBeReadIsAnErrorAndTheWindowRuns) {
    ViewerFolder folder(false, false);
    // The file is found by its name, but 100 bytes end before the glyphs do.
    folder.dir().write("cclib.16", std::string(100, '\xFF'));
    BoxSeen box;
    ModalAnswers answers;
    answers.thenBox(&box);
    auto window = startViewer();
    EXPECT_EQ(answers.left(), 0u);
    EXPECT_FALSE(window->terminated());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(box.text, "Read beyond end of file");
    EXPECT_EQ(box.title, ProgramFileName());
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    // The rest of the start-up was skipped: no menu marks.
    EXPECT_FALSE(checked(*window, "mnuSimplified"));
    EXPECT_FALSE(checked(*window, "mnuOriginal"));
}

TEST(Viewer, OpenShowsTheTextCancelKeepsItAndASecondOpenReplacesIt) {
    ViewerFolder folder(true, true);
    // A first run without a profile starts with SettingsDirty set. Writing one here makes the
    // check at the end of this test mean that opening files changes no setting.
    folder.writeProfile(PlainProfile);
    folder.dir().write("a.gb", ThreeLines);
    folder.dir().write("b.gb", "\xB1\xA1\n");
    auto window = startViewer();

    openFile(*window, folder.dir().file("a.gb"));
    // The 15 bytes are 8 + 3 + 4: two pairs, a space, two letters and a newline; one pair and a
    // newline; a letter, a pair and a newline.
    EXPECT_EQ(window->windowTitle(), "Viewing - a.gb   File Size: 15 bytes, sorted as     3 lines");
    // The bar counts lines from 1, so its maximum is the number of lines. The page step is also 3
    // here, because the text is shorter than a page.
    EXPECT_EQ(scrollBar(*window).maximum(), 3);
    EXPECT_EQ(scrollBar(*window).pageStep(), 3);
    EXPECT_EQ(window->page().view().TopLine, 1);
    const QImage shown = grabPage(*window);
    EXPECT_EQ(glyphOnLine(shown, 0), glyphOf("\xB0\xA1"));
    // The second glyph follows directly, 16 pixels to the right of 20.
    EXPECT_EQ(glyphOnLine(shown, 0, 36), glyphOf("\xB0\xA2"));
    EXPECT_EQ(glyphOnLine(shown, 1), glyphOf("\xB0\xA3"));
    // The glyph after a single-byte character moves by that character's width.
    const int charWidth = CharCells(TextFont()).cellSize().width();
    EXPECT_EQ(glyphOnLine(shown, 2, 20 + charWidth), glyphOf("\xB0\xA4"));

    ModalAnswers cancel;
    cancel.thenReject();
    trigger(*window, "mnuOpen");
    EXPECT_EQ(cancel.left(), 0u);
    EXPECT_EQ(window->windowTitle(), "Viewing - a.gb   File Size: 15 bytes, sorted as     3 lines");
    // Compares every pixel, so a cancelled dialog may not alter the page at all.
    EXPECT_EQ(grabPage(*window), shown);

    // The second text is shorter than the first, so any line left over from the old one would show
    // up in the ink count below.
    openFile(*window, folder.dir().file("b.gb"));
    EXPECT_EQ(window->windowTitle(), "Viewing - b.gb   File Size: 3 bytes, sorted as     1 lines");
    EXPECT_EQ(window->page().document().TextSize, 3);
    const QImage replaced = grabPage(*window);
    EXPECT_EQ(glyphOnLine(replaced, 0), glyphOf("\xB1\xA1"));
    // One glyph has 15 solid rows of 16 pixels, and a top row that holds its number in binary. Its
    // ink is thus 240 pixels plus one for each set bit of the number.
    EXPECT_EQ(countOf(replaced, clGreen),
              15 * 16 + std::popcount(static_cast<unsigned>(glyphOf("\xB1\xA1"))));
    EXPECT_FALSE(window->settings().SettingsDirty);
}

struct FailedOpen {
    const char* name;
    // A function and not a path, because each case gets a fresh folder and the file can be made
    // only once that exists.
    std::function<fs::path(const testing::TempDir&)> make;
    const char* message;
    // Read whole, so the text shown goes; otherwise it stays.
    bool replaced;
};

// A failed open leaves the window telling the truth: a file that cannot be
// read leaves the text shown, its page and its caption; a text that was read
// but cannot be shown leaves an empty page under a caption that says so.
TEST(Viewer, AFailedOpenLeavesCaptionAndPageInAgreement) {
    const std::vector<FailedOpen> cases = {
        {"not a regular file",
         [](const testing::TempDir& dir) {
             // Nothing ever writes to this pipe, so an ordinary blocking open for reading would
             // wait without end. The case also shows that the viewer does not hang on it.
             const auto path = dir.file("pipe.gb");
             ::mkfifo(path.c_str(), 0644);
             return path;
         },
         "File access denied", false},
        {"more lines than the table holds",
         [](const testing::TempDir& dir) {
             return dir.write("long.gb", std::string(LineList::MaxLines + 2, '\n'));
         },
         "List index out of bounds", true},
        {"an empty text", [](const testing::TempDir& dir) { return dir.write("empty.gb", ""); },
         "Scrollbar property out of range", true},
    };
    for (const auto& c : cases) {
        ViewerFolder folder(true, true);
        folder.writeProfile(PlainProfile);
        folder.dir().write("a.gb", ThreeLines);
        auto window = startViewer();
        // Kept from before any file was opened: the caption must return to this when a text was
        // read but its lines did not fit the table.
        const QString startCaption = window->windowTitle();
        openFile(*window, folder.dir().file("a.gb"));
        const QString shown = window->windowTitle();
        const int ink = countOf(grabPage(*window), clGreen);
        // Without ink at the start, the later checks for the same ink or for none would prove
        // nothing.
        ASSERT_GT(ink, 0) << c.name;

        BoxSeen box;
        // This failure brings a second box, so it cannot go through openFile, which queues at most
        // one. Wrapping the message in std::string compares the characters and not the pointers.
        if (std::string(c.message) == "List index out of bounds") {
            // Then asked whether to open it without the limit: not this time.
            BoxSeen asked;
            ModalAnswers answers;
            // The order of the answers is the order of the dialogs: file chooser, error, question.
            // The file is made while this line runs, before the command is triggered.
            answers.then(chooseFile(c.make(folder.dir())))
                .thenBox(&box)
                .thenBoxAnswer(QMessageBox::No, &asked);
            trigger(*window, "mnuOpen");
            EXPECT_EQ(answers.left(), 0u) << c.name;
            EXPECT_EQ(asked.icon, QMessageBox::Question) << c.name;
        } else {
            openFile(*window, c.make(folder.dir()), &box);
        }
        EXPECT_EQ(box.text, c.message) << c.name;
        EXPECT_EQ(box.icon, QMessageBox::Critical) << c.name;
        // The flag must be cleared on the failing path as well as after a good open.
        EXPECT_FALSE(window->page().view().Updating) << c.name;
        if (!c.replaced) {
            EXPECT_EQ(window->windowTitle(), shown) << c.name;
            EXPECT_EQ(countOf(grabPage(*window), clGreen), ink) << c.name;
            EXPECT_EQ(window->page().document().LineCount(), 3) << c.name;
            continue;
        }
        EXPECT_EQ(countOf(grabPage(*window), clGreen), 0) << c.name;
        // Both replaced cases leave an empty page, but the size tells them apart. The text with
        // too many lines has bytes and gets the start caption back; the empty text has none, and
        // the caption names its file.
        if (window->page().document().TextSize > 0) {
            EXPECT_EQ(window->windowTitle(), startCaption) << c.name;
        } else {
            EXPECT_TRUE(window->windowTitle().contains("empty.gb")) << c.name;
        }
        // The scroll bar still moves and the page stays empty.
        scrollBar(*window).setValue(2);
        EXPECT_EQ(countOf(grabPage(*window), clGreen), 0) << c.name;
    }
}

TEST(Viewer, AFolderNamedForOpeningKeepsTheTextShown) {
    ViewerFolder folder(true, true);
    folder.dir().write("a.gb", ThreeLines);
    auto window = startViewer();
    openFile(*window, folder.dir().file("a.gb"));
    const QString shown = window->windowTitle();
    BoxSeen box;
    ModalAnswers answers;
    answers.thenBox(&box);
    // Goes past the menu and the file dialog, so the error box is the only answer queued.
    window->openNamedFile(folder.dir().path().string());
    EXPECT_EQ(answers.left(), 0u);
    EXPECT_EQ(box.text, "File access denied");
    EXPECT_EQ(window->windowTitle(), shown);
    EXPECT_GT(countOf(grabPage(*window), clGreen), 0);
}

TEST(Viewer, AnEmptyTextIsNamedInTheCaption) {
    ViewerFolder folder(true, true);
    folder.dir().write("empty.gb", "");
    auto window = startViewer();
    BoxSeen box;
    // An empty text still raises an error box, which has to be answered here although this test
    // looks only at the caption.
    openFile(*window, folder.dir().file("empty.gb"), &box);
    EXPECT_EQ(window->windowTitle(),
              "Viewing - empty.gb   File Size: 0 bytes, sorted as     0 lines");
}

TEST(Viewer, TheScrollBarMovesThePageEveryWay) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    std::string text;
    for (int line = 0; line < 30; ++line) {
        text += static_cast<char>(0xB0);
        // Each line gets its own second byte, from 0xA1 to 0xBE, so a glyph identifies the line it
        // came from.
        text += static_cast<char>(0xA1 + line);
        text += '\n';
    }
    folder.dir().write("thirty.gb", text);
    auto window = startViewer();
    openFile(*window, folder.dir().file("thirty.gb"));
    QScrollBar& bar = scrollBar(*window);
    // A page holds 22 lines: the last starts at 10 + 21 * 22 = 472 and ends at 488, while a 23rd
    // would end at 510, below the page height of 506.
    ASSERT_EQ(bar.pageStep(), 22);
    // Turns the glyph at the top back into a line number from 1. Neighbouring second bytes have
    // neighbouring glyph numbers, so the pair B0 B8 gives 23 + 1 = 24.
    const auto topGlyph = [&] {
        return glyphOnLine(grabPage(*window), 0) - glyphOf("\xB0\xA1") + 1;
    };

    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(topGlyph(), 2);
    bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(topGlyph(), 24);
    // Dragging: the page follows the thumb while it moves.
    bar.setSliderDown(true);
    // The thumb is still held down here, so the page must follow the move itself and not the
    // release.
    bar.setSliderPosition(7);
    EXPECT_EQ(topGlyph(), 7);
    bar.setSliderPosition(30);
    bar.setSliderDown(false);
    const QImage last = grabPage(*window);
    EXPECT_EQ(glyphOnLine(last, 0) - glyphOf("\xB0\xA1") + 1, 30);
    // The first line ends, with its gap, at 10 + 16 + 6 = 32. If the strip above that holds as
    // much ink as the whole page, nothing is drawn below it. The last line can thus be scrolled
    // right to the top.
    EXPECT_EQ(countOf(last, clGreen), countOf(last.copy(0, 0, 773, 32), clGreen))
        << "the last line alone";
    EXPECT_EQ(window->page().view().TopLine, 30);
}

TEST(Viewer, ResizingKeepsTheScrollBarBesideThePage) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    folder.dir().write("a.gb", ThreeLines);
    auto window = startViewer();
    openFile(*window, folder.dir().file("a.gb"));
    const auto visible = window->page().view().VisibleLines;
    // The window's size includes the menu bar, so its height is added to leave about 400 for the
    // client area. The checks use the size the client area really got.
    window->resize(600, 400 + window->menuBar()->height());
    // Lets the pending events run, so that the layout has caught up before it is measured.
    QTest::qWait(0);
    const QSize client = window->centralWidget()->size();
    EXPECT_EQ(scrollBar(*window).geometry(), QRect(client.width() - 16, 0, 16, client.height()));
    EXPECT_EQ(window->page().view().PageWidth, client.width() - 16);
    EXPECT_EQ(window->page().view().PageHeight, client.height());
    // The number of visible lines does not follow the window's height: it stays as it was when the
    // text was opened.
    EXPECT_EQ(window->page().view().VisibleLines, visible);
    const QImage page = grabPage(*window);
    EXPECT_EQ(page.size(), QSize(client.width() - 16, client.height()));
    // The page is 16 narrower than the client area and columns count from 0, so its last column is
    // the width minus 17.
    EXPECT_EQ(pixelAt(page, client.width() - 17, 100), clBlack) << "the outline's right edge";
    EXPECT_EQ(glyphOnLine(page, 0), glyphOf("\xB0\xA1"));
}

struct ColourCase {
    const char* name;
    const char* command;
    Colour chosen;
    bool withText;
    // Expected for both effects at once: the settings become dirty and the page is drawn again, or
    // neither happens.
    bool changes;
};

TEST(Viewer, ColourCommandsRedrawOnlyForANewColour) {
    const std::vector<ColourCase> cases = {
        {"the same ink", "mnuForeColour", clGreen, true, false},
        {"the same background", "mnuBackColour", clWhite, true, false},
        {"new ink", "mnuForeColour", 0x0000FF, true, true},
        {"new background", "mnuBackColour", 0xFF8000, true, true},
        {"new background, no text", "mnuBackColour", 0x00FFFF, false, true},
    };
    for (const auto& c : cases) {
        ViewerFolder folder(true, true);
        // The profile makes the settings start clean, so SettingsDirty can be put down to the
        // colour command alone.
        folder.writeProfile(PlainProfile);
        folder.dir().write("a.gb", ThreeLines);
        auto window = startViewer();
        if (c.withText) {
            openFile(*window, folder.dir().file("a.gb"));
        }
        const QImage before = grabPage(*window);
        // Comparing images could not show that the same picture was drawn twice; the mark can, as
        // it vanishes with any drawing.
        markPage(*window);

        ModalAnswers answers;
        answers.then(chooseColour(c.chosen));
        trigger(*window, c.command);
        EXPECT_EQ(answers.left(), 0u) << c.name;
        EXPECT_EQ(window->settings().SettingsDirty, c.changes) << c.name;
        // Must come before the next grab, because it also takes the mark out of a page that was
        // not drawn.
        EXPECT_EQ(pageDrawnSinceMarked(*window, before), c.changes) << c.name << ": drawn";
        const QImage after = grabPage(*window);
        if (!c.changes) {
            EXPECT_EQ(after, before) << c.name;
            continue;
        }
        const bool ink = std::string_view(c.command) == "mnuForeColour";
        // Each command changes one of the two colours, and the other keeps the value from the
        // profile.
        const Colour fore = ink ? c.chosen : clGreen;
        const Colour back = ink ? clWhite : c.chosen;
        EXPECT_EQ(pixelAt(after, 300, 300), back) << c.name;
        // A new colour may not move or lose any ink. Without a text both counts are 0.
        EXPECT_EQ(countOf(after, fore), countOf(before, clGreen)) << c.name;
        if (c.withText) {
            EXPECT_EQ(glyphOnLine(after, 0, 20, 6, fore), glyphOf("\xB0\xA1")) << c.name;
        }
    }
}

struct FontCase {
    const char* name;
    bool simplified;
    bool original;
    const char* command;
    const char* message; // shown instead of switching; null when it switches or not at all
    bool switches;
};

TEST(Viewer, FontCommandsSwitchOnlyToAPresentOtherSet) {
    const std::vector<FontCase> cases = {
        {"already selected", true, true, "mnuSimplified", nullptr, false},
        {"to the original set", true, true, "mnuOriginal", nullptr, true},
        {"original missing", true, false, "mnuOriginal",
         "Font file: cclibf.16 is not installed in the program directory, original font is "
         "therefore not "
         "available.",
         false},
        {"simplified missing", false, true, "mnuSimplified",
         "Font file: cclib.16 is not installed in the program directory, simplified font is "
         "therefore not "
         "available.",
         false},
    };
    for (const auto& c : cases) {
        ViewerFolder folder(c.simplified, c.original);
        folder.writeProfile(PlainProfile);
        folder.dir().write("a.gb", ThreeLines);
        auto window = startViewer();
        openFile(*window, folder.dir().file("a.gb"));
        // Read from the window and not assumed from the profile, which asks for the simplified set
        // even where only the original one is installed.
        const bool simplifiedBefore = window->settings().FontSimp;
        const QImage before = grabPage(*window);
        markPage(*window);

        BoxSeen box;
        ModalAnswers answers;
        if (c.message != nullptr) {
            answers.thenBox(&box);
        }
        trigger(*window, c.command);
        EXPECT_EQ(answers.left(), 0u) << c.name;
        if (c.message != nullptr) {
            EXPECT_EQ(box.text, c.message) << c.name;
            EXPECT_EQ(box.title, "Information") << c.name;
            EXPECT_EQ(box.icon, QMessageBox::Information) << c.name;
            EXPECT_EQ(box.buttons, QStringList{"&Yes"}) << c.name;
        }
        // The inequality flips the value exactly when the case switches: true with a switch gives
        // false, and false without one stays false.
        const bool simplifiedNow = simplifiedBefore != c.switches;
        EXPECT_EQ(window->settings().FontSimp, simplifiedNow) << c.name;
        EXPECT_EQ(checked(*window, "mnuSimplified"), simplifiedNow) << c.name;
        EXPECT_EQ(checked(*window, "mnuOriginal"), !simplifiedNow) << c.name;
        EXPECT_EQ(window->settings().SettingsDirty, c.switches) << c.name;
        EXPECT_EQ(pageDrawnSinceMarked(*window, before), c.switches) << c.name << ": drawn";
        const QImage after = grabPage(*window);
        EXPECT_EQ(after == before, !c.switches) << c.name;
        // The inside of the glyph is inked in the simplified set only, so this shows which set
        // drew the page and not just which one the settings name.
        EXPECT_EQ(pixelAt(after, 27, 20) == clGreen, simplifiedNow) << c.name;
        EXPECT_EQ(glyphOnLine(after, 0), glyphOf("\xB0\xA1")) << c.name;
    }
}

struct ShutDownCase {
    const char* name;
    bool byExit;
    bool change;
};

// The profile holds a comment, a section and a key beyond the five settings. They must come
// through a save unaltered, and so must the order of the lines.
TEST(Viewer, ExitAndCloseWriteTheProfileExactlyWhenSomethingChanged) {
    const std::string profile = "; kept\n[Recent]\nFile=x.gb\n[Colours]\nForeColour0=32768\n"
                                "BackColour0=16777215\nExtra=1\n[Font]\nFontSimp=1\n[Page]\n"
                                "NumC_Line=92\nLineGap=6\n";
    const std::vector<ShutDownCase> cases = {
        {"Exit, nothing changed", true, false},
        {"close, nothing changed", false, false},
        {"Exit after a change", true, true},
        {"close after a change", false, true},
    };
    for (const auto& c : cases) {
        ViewerFolder folder(true, true);
        folder.writeProfile(profile);
        auto window = startViewer();
        // Switching the set is the change: it turns FontSimp from 1 to 0 and marks the settings
        // dirty.
        if (c.change) {
            trigger(*window, "mnuOriginal");
        }
        if (c.byExit) {
            trigger(*window, "mnuExit");
        } else {
            window->close();
        }
        EXPECT_FALSE(window->isVisible()) << c.name;
        std::string expected = profile;
        if (c.change) {
            // The 10 is the length of "FontSimp=1", so exactly that value is exchanged and the
            // rest of the text must match byte for byte.
            expected.replace(expected.find("FontSimp=1"), 10, "FontSimp=0");
        }
        EXPECT_EQ(folder.profileText(), expected) << c.name;
    }
}

TEST(Viewer, ExitAfterAFirstRunWritesAllFiveKeys) {
    ViewerFolder folder(true, true);
    auto window = startViewer();
    trigger(*window, "mnuExit");
    EXPECT_FALSE(window->isVisible());
    // A first run starts with dirty settings, so leaving writes them though no command changed
    // anything. The result is the same text that other tests use as their starting profile.
    EXPECT_EQ(folder.profileText(), PlainProfile);
}

// The first failed save is the error box and the window stays, as ever;
// from the second on the user is asked, so the program can always be left.
TEST(Viewer, AnUnwritableProfileKeepsTheWindowOnceThenAsks) {
    ViewerFolder folder(true, true);
    // A file where the settings folder should be: root cannot write there
    // either.
    folder.dir().write("config", "not a folder");
    auto window = startViewer();
    // Leaving tries to save only when the settings are dirty. Without this there would be no
    // failure to look at.
    ASSERT_TRUE(window->settings().SettingsDirty);
    {
        BoxSeen box;
        ModalAnswers answers;
        answers.thenBox(&box);
        trigger(*window, "mnuExit");
        EXPECT_EQ(answers.left(), 0u);
        EXPECT_EQ(box.text,
                  QString::fromStdString("Unable to write to " + folder.profile().string()));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_TRUE(window->isVisible());
    }
    // The order matters: No keeps the window open for the second round, and Yes then ends it.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        BoxSeen box;
        ModalAnswers answers;
        // The box is examined while it is still open, because its default button has to be checked
        // before the click closes it.
        answers.then([&box, answer](QWidget& widget) {
            auto& question = dynamic_cast<QMessageBox&>(widget);
            box.text = question.text();
            box.icon = question.icon();
            EXPECT_EQ(static_cast<QAbstractButton*>(question.defaultButton()),
                      question.button(QMessageBox::Yes));
            question.button(answer)->click();
        });
        // Takes each way out once, so the question is shown to come from closing the window as
        // well as from the command.
        if (answer == QMessageBox::No) {
            window->close();
        } else {
            trigger(*window, "mnuExit");
        }
        EXPECT_EQ(answers.left(), 0u);
        EXPECT_EQ(box.text, "The settings could not be saved. Exit without saving them?");
        EXPECT_EQ(box.icon, QMessageBox::Question);
        EXPECT_EQ(window->isVisible(), answer == QMessageBox::No);
    }
    EXPECT_FALSE(fs::exists(folder.profile()));
}

// A profile that cannot be looked up is told once at start-up and never
// written, whatever the run changes.
TEST(Viewer, AProfileThatCannotBeLookedUpIsToldAndLeftAlone) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    // Static, so that the lambda below can use it without a capture. It is assigned separately
    // because the initialiser of a static runs once, while each run of the test has its own
    // folder.
    static std::string profile;
    profile = folder.profile().string();
    // Declared before the window and therefore destroyed after it, so the fault is still in force
    // while the window shuts down.
    testing::SystemCallFaults faults;
    faults.calls().stat = [](const char* path, struct stat* info) {
        // Only the profile's path fails; other paths go to the real call, so the glyph files are
        // still found.
        if (profile == path) {
            errno = EIO;
            return -1;
        }
        return files::realSystemCalls().stat(path, info);
    };
    BoxSeen box;
    ModalAnswers answers;
    answers.thenBox(&box);
    auto window = startViewer();
    EXPECT_EQ(answers.left(), 0u);
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.text, QString::fromStdString(unreadableProfileMessage(profile, EIO)));
    EXPECT_TRUE(box.text.contains("Input/output error"));
    // Makes a change that would normally be saved on exit. No answer is queued for a box this
    // time, since leaving must neither write nor ask.
    trigger(*window, "mnuOriginal");
    trigger(*window, "mnuExit");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(folder.profileText(), PlainProfile);
}

} // namespace
} // namespace tessavue
