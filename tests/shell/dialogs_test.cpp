// SPDX-License-Identifier: GPL-3.0-or-later
// The page dialog, its number fields and the About box on the real widgets,
// opened from the main window's menu bar.
#include "dialogs/about_box.h"
#include "dialogs/btn_bottom_dlg.h"
#include "dialogs/number_field.h"
#include "form1.h"
#include "glyphs/glyph_table.h"
#include "page/client_area.h"
#include "viewer_support.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace tessavue {
namespace {

using testing::glyphNumberAt;
using testing::grabPage;
using testing::ModalAnswers;
using testing::pixelAt;
using testing::ViewerFolder;

// Looks the action up by object name and runs its slots before returning. A modal dialog it opens
// is worked inside this call, so answers must be queued first.
void trigger(QWidget& window, const char* action) {
    window.findChild<QAction*>(QString::fromLatin1(action))->trigger();
}

// Types `text` over what the field holds, as a user would.
void typeInto(NumberField& field, const QString& text) {
    // Selecting all makes the first key replace the old content. An empty `text` sends no key and
    // leaves the old value standing, still selected.
    field.setFocus();
    field.selectAll();
    QTest::keyClicks(&field, text);
}

// Each case starts from 33, a value no case expects, so a field that ignored the typing would
// fail. "2.5" must give 20: were the dot merely dropped, 25 would be in range and stay. The
// 14-digit numbers don't fit an int, yet must end at the bound on their own side.
TEST(NumberField, NeverYieldsAValueOutsideItsRange) {
    struct Case {
        const char* typed;
        int value;
    };
    const std::vector<Case> cases = {
        {"35", 35},
        {"99", 50},
        {"0", 20},
        {"-5", 20},
        {"+30", 30},
        {"099", 50},
        {"2.5", 20},
        {"-", 20},
        {"", 20},
        {"99999999999999", 50},
        {"-99999999999999", 20},
    };
    for (const auto& c : cases) {
        NumberField field;
        field.setRange(20, 50);
        field.setValue(33);
        field.show();
        typeInto(field, c.typed);
        // No key was sent for the empty case, so Backspace deletes the selected 33 and leaves the
        // field blank before Return.
        if (std::string_view(c.typed).empty()) {
            QTest::keyClick(&field, Qt::Key_Backspace);
        }
        QTest::keyClick(&field, Qt::Key_Return);
        EXPECT_EQ(field.value(), c.value) << '"' << c.typed << '"';
        // The text is rewritten along with the value: after "099" the field reads "50".
        EXPECT_EQ(field.text(), QString::number(c.value)) << '"' << c.typed << '"';
    }
    NumberField field;
    field.setRange(1, 20);
    field.setValue(-16);
    EXPECT_EQ(field.value(), 1) << "a value set is brought into range too";
    field.show();
    typeInto(field, "7x");
    // No Return is sent here, so the x must be turned away as it is typed, not when the entry is
    // settled.
    EXPECT_EQ(field.text(), "7") << "letters are refused";
}

// A text of 30 paragraphs of 48 two-byte characters: 60 display lines at 46
// characters per line, 30 at 50.
std::string paragraphs() {
    // Lead bytes run from B0 to B7 and start over, so the first glyph of a line tells neighbouring
    // paragraphs apart. Trail bytes run from A1 to D0. At 20 characters per line a paragraph
    // splits 20 + 20 + 8, which makes 90 lines in all.
    std::string text;
    for (int paragraph = 0; paragraph < 30; ++paragraph) {
        for (int c = 0; c < 48; ++c) {
            text += static_cast<char>(0xB0 + paragraph % 8);
            text += static_cast<char>(0xA1 + c);
        }
        text += '\n';
    }
    return text;
}

class PageDialogTest : public ::testing::Test {
protected:
    // The profile is written before the window is built, so the window starts with these settings.
    // With a text, the profile must give 45 or 46 characters per line, since 60 lines are asserted
    // below.
    void start(const std::string& profile, bool withText) {
        folder_.writeProfile(profile);
        window_ = std::make_unique<TForm1>();
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        if (withText) {
            const auto path = folder_.dir().write("p.gb", paragraphs());
            // The handler runs inside the trigger() call below, so it may hold `path` by
            // reference.
            ModalAnswers answers;
            answers.then([&](QWidget& widget) {
                auto& dialog = dynamic_cast<QFileDialog&>(widget);
                dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                    ->setText(QString::fromStdString(path.string()));
                // accept() is protected in QFileDialog but public in QDialog. The call through the
                // base is virtual and still runs the file dialog's own version.
                static_cast<QDialog&>(dialog).accept();
            });
            trigger(*window_, "mnuOpen");
            ASSERT_EQ(window_->page().document().LineCount(), 60);
            window_->findChild<QScrollBar*>(QStringLiteral("ScrollBar1"))->setValue(3);
            ASSERT_EQ(window_->page().view().TopLine, 3);
        }
    }

    // Opens the page dialog and lets `use` work it; it must close it.
    void page(const std::function<void(TBtnBottomDlg&)>& use) {
        ModalAnswers answers;
        // The cast to a reference throws if some other dialog comes up.
        answers.then([&](QWidget& widget) { use(dynamic_cast<TBtnBottomDlg&>(widget)); });
        trigger(*window_, "mnuPage");
        // An answer left over means the dialog never opened, and the checks inside `use` would
        // have been skipped unnoticed.
        EXPECT_EQ(answers.left(), 0u);
    }

    // Declared before the window so that it is destroyed after it: the folder outlives the window
    // that works in it.
    ViewerFolder folder_{true, true};
    std::unique_ptr<TForm1> window_;
};

// NumC_Line counts two for each Chinese character: 92 shows as 46 in the dialog, and 50 typed
// there is stored as 100.
constexpr const char* Profile92 = "[Colours]\nForeColour0=32768\nBackColour0=16777215\n[Font]\n"
                                  "FontSimp=1\n[Page]\nNumC_Line=92\nLineGap=6\n";

TEST_F(PageDialogTest, OpensAsDesignedShowingTheSettings) {
    start(Profile92, false);
    page([](TBtnBottomDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "PageDialog");
        EXPECT_EQ(dialog.size(), QSize(317, 214));
        // Equal minimum and maximum sizes leave nothing to resize.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "a fixed border";
        const QPoint middle = dialog.frameGeometry().center();
        const QPoint screen = dialog.screen()->availableGeometry().center();
        // The horizontal and vertical offsets added together may come to 8 pixels.
        EXPECT_LE((middle - screen).manhattanLength(), 8);
        EXPECT_EQ(dialog.findChild<QLabel*>("Label1")->text(), "Number of Chinese chars per line:");
        EXPECT_EQ(dialog.findChild<QLabel*>("Label2")->text(), "Line gap ( pixels ):");
        EXPECT_EQ(dialog.findChild<QLabel*>("Label1")->pos(), QPoint(48, 56));
        EXPECT_EQ(dialog.speNumLine().geometry(), QRect(248, 48, 41, 22));
        EXPECT_EQ(dialog.speLineGap().geometry(), QRect(248, 104, 41, 22));
        EXPECT_EQ(dialog.speNumLine().minimum(), 20);
        EXPECT_EQ(dialog.speNumLine().maximum(), 50);
        EXPECT_EQ(dialog.speLineGap().minimum(), 1);
        EXPECT_EQ(dialog.speLineGap().maximum(), 20);
        EXPECT_EQ(dialog.speNumLine().text(), "46");
        EXPECT_EQ(dialog.speLineGap().text(), "6");
        auto* ok = dialog.findChild<QPushButton*>("OKBtn");
        EXPECT_EQ(ok->geometry(), QRect(64, 180, 77, 27));
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(dialog.focusWidget(), ok);
        EXPECT_EQ(dialog.findChild<QPushButton*>("CancelBtn")->geometry(), QRect(172, 180, 77, 27));
        // Leaves a changed value and the focus in the gap field. The checks after Escape and the
        // second opening both build on this.
        typeInto(dialog.speLineGap(), "9");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(window_->settings().LineGap, 6) << "Escape cancels";
    EXPECT_FALSE(window_->settings().SettingsDirty);
    // It opens again with the control that had the focus last.
    page([](TBtnBottomDlg& dialog) {
        // The focus may sit on a widget inside the field, so ancestry is asked for rather than
        // equality. The message copes with no focus at all.
        EXPECT_TRUE(dialog.speLineGap().isAncestorOf(dialog.focusWidget()))
            << (dialog.focusWidget() ? dialog.focusWidget()->objectName().toStdString() +
                                           dialog.focusWidget()->metaObject()->className()
                                     : "none");
        // The stored gap is back, not the 9 that was typed and cancelled.
        EXPECT_EQ(dialog.speLineGap().text(), "6");
        dialog.findChild<QPushButton*>("CancelBtn")->click();
    });
}

// One run of the dialog: the profile to start from, what is done in the dialog, and the state
// expected once it has closed. `use` has to close the dialog itself.
struct PageCase {
    const char* name;
    const char* profile;
    std::function<void(TBtnBottomDlg&)> use;
    std::int16_t NumC_Line;
    std::int16_t LineGap;
    std::int32_t LineCount; // after the dialog
    bool presented;         // disNew ran: back at line 1
    bool dirty;
};

// Clicks without a Return first, so a number just typed has to be brought into range by OK itself.
void pressOK(TBtnBottomDlg& dialog) {
    QTest::mouseClick(dialog.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
}

// A null pointer leaves that field alone. The closure copies only the pointers, so the strings
// must outlive it, as literals do.
std::function<void(TBtnBottomDlg&)> typed(const char* chars, const char* gap, bool enter) {
    return [=](TBtnBottomDlg& dialog) {
        if (chars != nullptr) {
            typeInto(dialog.speNumLine(), chars);
        }
        if (gap != nullptr) {
            typeInto(dialog.speLineGap(), gap);
        }
        if (enter) {
            // Return goes to the field typed into last. Nothing else closes the dialog on this
            // path, so the key must both settle the number and act as OK.
            QTest::keyClick(gap != nullptr ? &dialog.speLineGap() : &dialog.speNumLine(),
                            Qt::Key_Return);
        } else {
            pressOK(dialog);
        }
    };
}

TEST_F(PageDialogTest, OKStoresTheSettingsAndLaysOutAgainWhenTheyChanged) {
    // An odd count: 91 halves to 45 characters, which OK stores as 90. Pressing OK alone is
    // therefore a change here, while with 92 it is none.
    const char* const profile91 =
        "[Colours]\nForeColour0=32768\nBackColour0=16777215\n[Page]\nNumC_Line=91\nLineGap=6\n";
    // The line counts follow from 48 characters per paragraph: 50 per line gives 30 lines, 45 or
    // 46 gives 60, and 0, raised to 20, gives 90. A new gap alone leaves the count at 60 but still
    // presents the text again.
    const std::vector<PageCase> cases = {
        {"OK unchanged", Profile92, pressOK, 92, 6, 60, false, false},
        {"Cancel after typing", Profile92,
         [](TBtnBottomDlg& dialog) {
             typeInto(dialog.speNumLine(), "30");
             dialog.findChild<QPushButton*>("CancelBtn")->click();
         },
         92, 6, 60, false, false},
        {"50 characters", Profile92, typed("50", nullptr, false), 100, 6, 30, true, true},
        {"the gap alone", Profile92, typed(nullptr, "20", false), 92, 20, 60, true, true},
        {"99 and Enter", Profile92, typed("99", nullptr, true), 100, 6, 30, true, true},
        {"99 and OK", Profile92, typed("99", nullptr, false), 100, 6, 30, true, true},
        {"0 and Enter", Profile92, typed("0", nullptr, true), 40, 6, 60 + 30, true, true},
        {"gap 0 and Enter", Profile92, typed(nullptr, "0", true), 92, 1, 60, true, true},
        {"91 from the profile, OK", profile91, pressOK, 90, 6, 60, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old window goes before start() writes the next profile. Otherwise it would live on
        // until the new one had been built.
        window_.reset();
        start(c.profile, true);
        // Looks at the halved value first and cancels, so the settings are still untouched when
        // the case itself runs.
        if (std::string_view(c.profile) == profile91) {
            page([](TBtnBottomDlg& dialog) {
                EXPECT_EQ(dialog.speNumLine().value(), 45);
                dialog.findChild<QPushButton*>("CancelBtn")->click();
            });
        }
        // Kept only to compare addresses, never read through, since a new layout may replace the
        // table.
        const std::int32_t* table = window_->page().document().LineTable.data();
        page(c.use);
        const Settings& s = window_->settings();
        EXPECT_EQ(s.NumC_Line, c.NumC_Line);
        EXPECT_EQ(s.LineGap, c.LineGap);
        EXPECT_EQ(s.SettingsDirty, c.dirty);
        EXPECT_EQ(window_->page().document().LineCount(), c.LineCount);
        // With the same characters per line the table must not be rebuilt, even where the gap
        // changed and the text was presented again.
        if (s.NumC_Line == 92) {
            EXPECT_EQ(window_->page().document().LineTable.data(), table) << "the layout kept";
        }
        EXPECT_EQ(window_->page().view().TopLine, c.presented ? 1 : 3);
        const QString count = QStringLiteral("sorted as %1 lines").arg(c.LineCount, 5);
        EXPECT_TRUE(window_->windowTitle().endsWith(count)) << window_->windowTitle().toStdString();
        // (506 - 40) / (gap + 16) lines below the first.
        const int visible = std::min<int>((506 - 40) / (c.LineGap + 16), c.LineCount);
        // The division rounds down: 466 / 22 is 21 lines at gap 6, 466 / 17 is 27 at gap 1 and 466
        // / 36 is 12 at gap 20.
        EXPECT_EQ(window_->page().view().VisibleLines, visible);
        const QImage shown = grabPage(*window_);
        const int firstGlyph = glyphNumberAt(shown, 20, 10, clGreen);
        // Line 3 at 46 characters is the second paragraph's first.
        EXPECT_EQ(firstGlyph, GlyphIndex(c.presented ? 0xB0 : 0xB1, 0xA1));
        // VisibleLines doesn't count the first line, so the last one starts that many steps below
        // it: at gap 6, 10 + 21 * 22 = 472.
        EXPECT_GT(glyphNumberAt(shown, 20, 10 + visible * (16 + c.LineGap), clGreen), 0)
            << "the last line drawn";
    }
}

TEST_F(PageDialogTest, WithNoTextOKStoresTheChangeAndDrawsNothing) {
    start(Profile92, false);
    const QImage before = grabPage(*window_);
    // Changes both numbers in one go; 30 characters are stored as 60.
    page(typed("30", "12", false));
    EXPECT_EQ(window_->settings().NumC_Line, 60);
    EXPECT_EQ(window_->settings().LineGap, 12);
    EXPECT_TRUE(window_->settings().SettingsDirty);
    // 0 stands for no text on the page; a presented text starts at 1.
    EXPECT_EQ(window_->page().view().TopLine, 0);
    EXPECT_EQ(grabPage(*window_), before);
}

TEST(AboutBox, ShowsTheProgramsPictureNameAndNotice) {
    ViewerFolder folder(true, true);
    TForm1 window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ModalAnswers answers;
    answers.then([](QWidget& widget) {
        auto& box = dynamic_cast<TAboutBox&>(widget);
        EXPECT_EQ(box.windowTitle(), "Tessavue");
        EXPECT_EQ(box.size(), QSize(298, 213));
        EXPECT_EQ(box.minimumSize(), box.maximumSize());
        EXPECT_EQ(box.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        auto* panel = box.findChild<QWidget*>("Panel1");
        EXPECT_EQ(panel->geometry(), QRect(8, 8, 281, 161));
        EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_EQ(box.findChild<QLabel*>("ProductName")->text(), "Tessavue Chinese file viewer");
        EXPECT_EQ(box.findChild<QLabel*>("ProductName")->pos(), QPoint(56, 88));
        auto* icon = box.findChild<QLabel*>("ProgramIcon");
        EXPECT_EQ(icon->geometry(), QRect(48, 16, 185, 65));
        // The name in full-width letters from the glyph set: the test glyphs
        // carry their numbers in their top rows.
        // Made at the label's size, so never scaled, and of two colours.
        EXPECT_FALSE(icon->hasScaledContents());
        EXPECT_EQ(icon->pixmap().size(), QSize(185, 65));
        // One known pixel format for the reads below. Its top byte is no part of the colour, so it
        // is masked off before the colours are collected.
        const QImage picture = icon->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        std::set<QRgb> colours;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                colours.insert(picture.pixel(x, y) & 0xFFFFFF);
            }
        }
        // Exactly two colours: smoothed edges or scaling would add shades between them.
        EXPECT_EQ(colours, (std::set<QRgb>{0x000000, 0xFFFFFF}));
        // A letter's trail byte is its ASCII code plus 0x80, so 'T' (0x54) is A3D4. Cells are 16
        // pixels wide, which puts the 'e' at 28 + 16.
        EXPECT_EQ(glyphNumberAt(picture, 28, 41, clBlack), GlyphIndex(0xA3, 'T' + 0x80));
        EXPECT_EQ(glyphNumberAt(picture, 28 + 16, 41, clBlack), GlyphIndex(0xA3, 'e' + 0x80));
        // 中 at twice the size above: its solid rows as 2 x 2 blocks.
        EXPECT_EQ(pixelAt(picture, 61, 4 + 2 * 5), clBlack);
        // Row 5 of the glyph, doubled, covers y = 14 and y = 15 below the offset of 4.
        EXPECT_EQ(pixelAt(picture, 61, 4 + 2 * 5 + 1), clBlack);
        auto* ok = box.findChild<QPushButton*>("OKButton");
        EXPECT_EQ(ok->geometry(), QRect(111, 178, 77, 27));
        // Closes the box and so lets the trigger() call below return.
        ok->click();
    });
    trigger(window, "mnuAbout1");
    EXPECT_EQ(answers.left(), 0u);
    EXPECT_FALSE(window.aboutBox().isVisible());
}

// Every label shows its whole text in the font actually found: the closest
// match to MS Sans Serif 8 pt bold, made smaller where the room is short.
TEST(Dialogs, EveryLabelShowsItsWholeText) {
    ViewerFolder folder(true, true);
    TForm1 window;
    for (QDialog* dialog :
         {static_cast<QDialog*>(&window.pageDialog()), static_cast<QDialog*>(&window.aboutBox())}) {
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            // A label without text, such as one holding a picture, has no text width to measure.
            if (label->text().isEmpty()) {
                continue;
            }
            const QFont font = label->font();
            const int needed = QFontMetrics(font).horizontalAdvance(label->text());
            EXPECT_LE(needed, label->width()) << label->text().toStdString();
            // A label wide enough for its text could still be cut off by the edge of its parent.
            EXPECT_LE(label->x() + label->width(), label->parentWidget()->width())
                << label->text().toStdString();
            // QFontInfo tells the font really in use, where QFont would only repeat the one asked
            // for. The test thus needs Liberation Sans installed.
            EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans") << label->text().toStdString();
            EXPECT_TRUE(QFontInfo(font).bold());
            EXPECT_LE(font.pointSizeF(), 8.0);
            // A font sized in pixels reports a point size of -1 and would fail here as well.
            EXPECT_GE(font.pointSizeF(), 6.0) << label->text().toStdString();
        }
    }
}

// Relative luminance as WCAG defines it: each sRGB channel, from 0 to 1, is made linear and then
// weighted. Black gives 0 and white gives 1.
double luminance(const QColor& colour) {
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The WCAG contrast ratio, the same whichever colour comes first. It runs from 1 for equal colours
// to 1.05 / 0.05 = 21 for black on white; the 0.05 also keeps the divisor above zero.
double contrast(const QColor& a, const QColor& b) {
    const double light = std::max(luminance(a), luminance(b));
    const double dark = std::min(luminance(a), luminance(b));
    return (light + 0.05) / (dark + 0.05);
}

// On a dark desktop theme the dialogs' labels and buttons read: their text
// takes the theme's colour, not black on its dark grey; on a light one it
// stays black.
TEST(Dialogs, ReadInDarkAndLightThemes) {
    ViewerFolder folder(true, true);
    // The palette belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QPalette desktop = QApplication::palette();
    QPalette dark = desktop;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, Qt::white);
    for (const bool isDark : {true, false}) {
        // Set before the window is built, so that its dialogs are made under this theme.
        QApplication::setPalette(isDark ? dark : desktop);
        TForm1 window;
        for (QDialog* dialog : {static_cast<QDialog*>(&window.pageDialog()),
                                static_cast<QDialog*>(&window.aboutBox())}) {
            for (const QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->text().isEmpty()) {
                    continue;
                }
                const QPalette& colours = label->palette();
                // 4.5 is the WCAG minimum for normal text. White on the 0x35 grey reaches about
                // 12.3, while black on it gets only about 1.7 and would fail.
                EXPECT_GE(
                    contrast(colours.color(QPalette::WindowText), colours.color(QPalette::Window)),
                    4.5)
                    << label->text().toStdString() << (isDark ? " (dark)" : " (light)");
                // Black is demanded only where the label's own ground is light; on a darker one
                // the contrast check alone decides.
                if (!isDark && colours.color(QPalette::Window).lightness() >= 128) {
                    EXPECT_EQ(colours.color(QPalette::WindowText), QColor(Qt::black));
                }
            }
            // Buttons draw with palette roles of their own, so the labels' colours say nothing
            // about them.
            for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
                const QPalette& colours = button->palette();
                EXPECT_GE(
                    contrast(colours.color(QPalette::ButtonText), colours.color(QPalette::Button)),
                    4.5)
                    << button->text().toStdString();
            }
        }
    }
    QApplication::setPalette(desktop);
}

// Centred on the screen every time they open, wherever they were moved.
TEST(Dialogs, OpenCentredEveryTime) {
    ViewerFolder folder(true, true);
    TForm1 window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const char* command : {"mnuPage", "mnuAbout1"}) {
        // The first round moves the dialog away before closing it. A dialog centred only once
        // would still be near the corner in the second.
        for (int opening = 0; opening < 2; ++opening) {
            ModalAnswers answers;
            answers.then([command](QWidget& dialog) {
                // Measured with the frame while the dialog is open, and before the move below.
                const QPoint middle = dialog.frameGeometry().center();
                const QPoint screen = dialog.screen()->availableGeometry().center();
                EXPECT_LE((middle - screen).manhattanLength(), 8) << command;
                dialog.move(10, 10);
                // Ends the modal dialog; without it trigger() would not return.
                static_cast<QDialog&>(dialog).reject();
            });
            trigger(window, command);
            EXPECT_EQ(answers.left(), 0u);
        }
    }
}

} // namespace
} // namespace tessavue
