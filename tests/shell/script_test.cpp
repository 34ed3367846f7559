// SPDX-License-Identifier: GPL-3.0-or-later
// The script room in the real window: the page drawn in the script chosen
// from the glyph files, the place kept, copy and Copy as Shown, find with a
// query in either script, the choice kept in the profile, and the choices
// offered disabled without the Unicode glyph file.
#include "form1.h"
#include "glyphs/fonts.h"
#include "page/client_area.h"
#include "reading/find_window.h"
#include "support/run_program.h"
#include "text/byte_range.h"
#include "text/characters.h"
#include "text/encoding/script_form.h"
#include "viewer_support.h"
#include "window_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace tessavue {
namespace {

using namespace testing;

// The Unicode glyph file of the tests: each record's top row holds its code
// point, as glyphFile's records hold their number.
std::string unicodeFile() {
    std::string bytes;
    // A record is 32 bytes, 16 rows of 2, with the code point's high byte first. 萬, 0x842C, starts
    // at byte 1082752 with 84 2C; the 30 bytes of ink below are the same in each record, so the
    // top row alone tells glyphs apart.
    for (int k = 0; k < UnicodeGlyphCount; ++k) {
        bytes += static_cast<char>(k >> 8);
        bytes += static_cast<char>(k & 0xFF);
        bytes += std::string(30, '\xFF');
    }
    return bytes;
}

// 头发万里 on the first line of every twenty, in GB2312.
std::string simplifiedText(int lines = 200) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += i % 20 == 0 ? "\xCD\xB7\xB7\xA2\xCD\xF2\xC0\xEF line\n" : "filler line\n";
    }
    return text;
}

QAction& command(TForm1& window, const char* name) {
    auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return *action;
}

// The glyph numbers drawn in the first cells of the top line.
std::vector<int> topCells(TForm1& window, int cells) {
    const QImage page = grabPage(window);
    std::vector<int> drawn;
    for (int i = 0; i < cells; ++i) {
        // Cells are 16 pixels wide and start at x 20, so the fourth begins at 68. The number read
        // is a record number for a glyph of cclib.16 and a code point for one of the Unicode file,
        // which shows where each glyph came from.
        drawn.push_back(glyphNumberAt(page, 20 + 16 * i, 10, clGreen));
    }
    return drawn;
}

QString copiedBy(TForm1& window, Qt::KeyboardModifiers keys) {
    // Emptied first, so that a key that copies nothing gives an empty string and not the text of
    // an earlier copy.
    QApplication::clipboard()->clear();
    // Shortcuts act in the active window, so it is made active before the key is sent to its
    // window handle.
    QApplication::setActiveWindow(&window);
    QTest::keyClick(window.windowHandle(), Qt::Key_C, keys);
    return QApplication::clipboard()->text();
}

// A viewer with hair.txt open in a folder of its own. The window is declared after the folder, so
// it is destroyed first, while its files are still there.
struct ScriptViewer {
    ViewerFolder folder{true, true};
    std::unique_ptr<TForm1> window;
    explicit ScriptViewer(bool unicode = true, const char* profileTail = "", int lines = 200) {
        // The profile and the glyph file are written before the viewer starts, because the script
        // kept in the profile and the choices offered depend on what is there at the start.
        folder.writeProfile(std::string(PlainProfile) + profileTail);
        if (unicode) {
            folder.dir().write(UnicodeFontFile, unicodeFile());
        }
        const auto path = folder.dir().write("hair.txt", simplifiedText(lines));
        window = startViewer();
        window->openNamedFile(path.string());
    }
    PageView& page() const { return window->page(); }
};

TEST(ScriptRoom, ThePageShowsEachCharacterAsItsPhraseConvertsItWhereItWas) {
    ScriptViewer v;
    const std::vector<int> asWritten = topCells(*v.window, 4);
    v.page().goToLine(41);
    const std::int64_t place = v.page().topOffset();

    command(*v.window, "scriptTraditional").trigger();
    ASSERT_NE(v.page().scriptForm(), nullptr);
    EXPECT_EQ(v.page().topOffset(), place) << "the place is kept";
    // 頭髮萬 are not GB2312's: drawn from the Unicode file; 里 is, and
    // stays 里 in 萬里 (not 裏), from cclib.16.
    EXPECT_EQ(topCells(*v.window, 4), (std::vector<int>{0x982D, 0x9AEE, 0x842C, asWritten[3]}));
    EXPECT_EQ(v.page().document().textShown().substr(static_cast<std::size_t>(place), 2),
              "\xCD\xB7")
        << "the text held is unchanged";

    command(*v.window, "scriptAsWritten").trigger();
    EXPECT_EQ(v.page().scriptForm(), nullptr);
    EXPECT_EQ(topCells(*v.window, 4), asWritten);
    EXPECT_EQ(v.page().topOffset(), place);
}

// True once the converted range covers the text from its first byte to its last. Without a form,
// as when the text is shown as written, it is false.
bool wholeForm(const PageView& page) {
    const encoding::ScriptForm* form = page.scriptForm();
    return form != nullptr && form->converted == ByteRange{0, page.document().TextSize};
}

TEST(ScriptRoom, ALongTextShowsItsPageAtOnceAndTheRestFollows) {
    ScriptViewer v(true, "\n[Reading]\nLineLimit=0\n", 200000);
    const std::vector<int> asWritten = topCells(*v.window, 4);
    command(*v.window, "scriptTraditional").trigger();
    ASSERT_NE(v.page().scriptForm(), nullptr);
    EXPECT_FALSE(wholeForm(v.page())) << "the lines about the page first";
    const std::vector<int> traditional{0x982D, 0x9AEE, 0x842C, asWritten[3]};
    EXPECT_EQ(topCells(*v.window, 4), traditional);

    // Far on before the rest has come: that page is converted at once too.
    v.page().goToLine(180001);
    EXPECT_FALSE(wholeForm(v.page()));
    EXPECT_EQ(topCells(*v.window, 4), traditional);

    // The wait runs the event loop, where the rest of the conversion goes on, and gives up after
    // 30 seconds. The place must not move as the rest comes in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wholeForm(v.page()); }, 30000));
    EXPECT_EQ(topCells(*v.window, 4), traditional);
    EXPECT_EQ(v.page().topLine(), 180001);

    // Another text while the whole is converted: the conversion gives way.
    command(*v.window, "scriptAsWritten").trigger();
    // Choosing the script afresh starts the conversion over, so it is still partial when the other
    // text is opened.
    command(*v.window, "scriptTraditional").trigger();
    EXPECT_FALSE(wholeForm(v.page()));
    const auto other = v.folder.dir().write("other.txt", simplifiedText(100));
    v.window->openNamedFile(other.string());
    EXPECT_TRUE(wholeForm(v.page())) << "a short text is converted whole at once";
    EXPECT_EQ(topCells(*v.window, 4), traditional);
}

TEST(ScriptRoom, ThePageIsTessavueRendersInTheSameScript) {
    ScriptViewer v;
    // Shown first, so that the central widget has its laid-out size, which is the size the picture
    // is then rendered at.
    v.window->show();
    command(*v.window, "scriptTraditional").trigger();
    v.page().goToLine(41);
    const QSize client = v.window->centralWidget()->size();
    const std::string out = v.folder.dir().file("rendered.png").string();
    const auto result = runProgram(
        TESSAVUE_RENDER, {"-o", out, "--size",
                          std::to_string(client.width()) + "x" + std::to_string(client.height()),
                          "--top", "41", "--font-dir", v.folder.dir().path().string(), "--script",
                          "Traditional", v.folder.dir().file("hair.txt").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    // Both are brought to one pixel format, since QImage also compares formats and a PNG read back
    // may have another.
    EXPECT_EQ(v.page().pageImage().convertToFormat(QImage::Format_RGB32),
              QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32));
}

TEST(ScriptRoom, CopyGivesTheFilesCharactersAndCopyAsShownThePages) {
    ScriptViewer v;
    command(*v.window, "scriptTraditional").trigger();
    command(*v.window, "selectAll").trigger();
    const QString file = copiedBy(*v.window, Qt::ControlModifier);
    const QString shown = copiedBy(*v.window, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(file.startsWith(QString::fromUtf8("头发万里 line\n"))) << file.toStdString();
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8("頭髮萬里 line\n"))) << shown.toStdString();
    // The conversion here is character for character, so both copies have the same length.
    EXPECT_EQ(shown.size(), file.size());
}

TEST(ScriptRoom, AQueryInEitherScriptFindsWhatThePageShows) {
    ScriptViewer v;
    command(*v.window, "scriptTraditional").trigger();
    QApplication::setActiveWindow(v.window.get());
    QTest::keyClick(v.window->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    auto* find = v.window->findChild<FindWindow*>();
    ASSERT_NE(find, nullptr);
    auto* field = find->findChild<QLineEdit*>(QStringLiteral("findText"));
    v.page().goToLine(30);
    // Each search goes on from the match before.
    const std::pair<const char*, int> steps[] = {{"頭髮", 41}, {"头发", 61}, {"髮萬", 81}};
    for (const auto& [query, line] : steps) {
        field->setText(QString::fromUtf8(query));
        find->findNext();
        ASSERT_TRUE(v.page().match()) << query;
        EXPECT_EQ(LineOfByte(v.page().document(), v.page().match()->begin), line) << query;
    }
    // One character of each script: neither the page nor the text held has the two side by side.
    field->setText(QString::fromUtf8("頭发"));
    find->findNext();
    EXPECT_EQ(find->note(), QStringLiteral("Not found")) << "the page shows no 頭发";
}

TEST(ScriptRoom, TheChoiceIsKeptAndOfferedOnlyWithTheUnicodeGlyphFile) {
    {
        // The name is read in small letters too, and written back as Simplified. The inner block
        // ends this viewer before the next one starts.
        ScriptViewer v(true, "\n[Reading]\nScript=traditional\n");
        ASSERT_NE(v.page().scriptForm(), nullptr) << "the kept choice at start";
        command(*v.window, "scriptSimplified").trigger();
        // A form is set, but with no conversion to run, since the text is in simplified characters
        // as it stands.
        EXPECT_EQ(v.page().scriptForm()->config, nullptr) << "already simplified";
        // Closing the window writes the profile, so it is read only after this.
        v.window->close();
        EXPECT_NE(v.folder.profileText()->find("Script=Simplified"), std::string::npos);
    }
    ScriptViewer bare(false, "\n[Reading]\nScript=Traditional\n");
    EXPECT_EQ(bare.page().scriptForm(), nullptr);
    QAction& traditional = command(*bare.window, "scriptTraditional");
    auto* menu = bare.window->findChild<QMenu*>(QStringLiteral("mnuScript"));
    ASSERT_NE(menu, nullptr);
    // Emitted by hand because the menu is not opened here, and its actions are brought up to date
    // when it is about to show.
    emit menu->aboutToShow();
    EXPECT_FALSE(traditional.isEnabled());
    EXPECT_TRUE(traditional.toolTip().contains(QString::fromLatin1(UnicodeFontFile)));
    EXPECT_TRUE(command(*bare.window, "scriptAsWritten").isChecked());
}

} // namespace
} // namespace tessavue
