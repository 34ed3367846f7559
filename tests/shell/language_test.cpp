// SPDX-License-Identifier: GPL-3.0-or-later
// The window's language and the interface fonts made from the glyph files:
// Chinese words drawn in exactly the glyph files' pixels, offscreen. Each
// test installs what it needs in its own process (ctest runs each alone).
#include "base/run_time_error.h"
#include "form1.h"
#include "glyphs/fonts.h"
#include "language/interface_font.h"
#include "language/shown_texts.h"
#include "language/window_language.h"
#include "text/encoding/encoding.h"
#include "viewer_support.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

using namespace tessavue;
using tessavue::testing::ViewerFolder;

// The glyphs of one of the build's glyph files.
GlyphTable builtGlyphs(bool simplified) {
    FontFiles files{std::string(TESSAVUE_GLYPH_DIR) + "/", true, true};
    GlyphTable table;
    LoadFont(files, simplified, table);
    return table;
}

bool inkAt(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// Whether `image` shows `glyph` pixel for pixel, its cell at (x, y): every
// ink bit dark and every clear bit light.
bool showsGlyphAt(const QImage& image, const Glyph& glyph, int x, int y) {
    for (int row = 0; row < 16; ++row) {
        const int bits = glyph[2 * row] << 8 | glyph[2 * row + 1];
        for (int column = 0; column < 16; ++column) {
            if (inkAt(image, x + column, y + row) != ((bits >> (15 - column) & 1) != 0)) {
                return false;
            }
        }
    }
    return true;
}

// Whether `image` shows the glyphs of `pairs` side by side, 16 pixels apart,
// anywhere.
bool showsGlyphs(const QImage& image, const GlyphTable& glyphs,
                 std::initializer_list<std::pair<int, int>> pairs) {
    const int width = 16 * static_cast<int>(pairs.size());
    for (int y = 0; y + 16 <= image.height(); ++y) {
        for (int x = 0; x + width <= image.width(); ++x) {
            int at = x;
            bool all = true;
            for (const auto& [first, second] : pairs) {
                const Glyph& glyph = glyphs.glyph(GlyphIndex(static_cast<std::uint8_t>(first),
                                                             static_cast<std::uint8_t>(second)));
                if (!showsGlyphAt(image, glyph, at, y)) {
                    all = false;
                    break;
                }
                at += 16;
            }
            if (all) {
                return true;
            }
        }
    }
    return false;
}

TEST(WindowLanguage, TheFirstChineseOrEnglishOfTheDesktopsLanguagesDecides) {
    const struct {
        QStringList languages;
        UiLanguage expected;
    } cases[] = {
        {{"zh-CN"}, UiLanguage::Simplified},
        {{"zh_CN"}, UiLanguage::Simplified},
        {{"zh-Hans-SG"}, UiLanguage::Simplified},
        {{"zh"}, UiLanguage::Simplified},
        {{"zh-TW"}, UiLanguage::Traditional},
        {{"zh-HK"}, UiLanguage::Traditional},
        {{"zh-Hant-HK"}, UiLanguage::Traditional},
        {{"zh-MO"}, UiLanguage::Traditional},
        {{"fr-FR", "zh-TW", "en-US"}, UiLanguage::Traditional},
        {{"en-US", "zh-CN"}, UiLanguage::Own},
        {{"de-DE", "fr-FR"}, UiLanguage::Own},
        {{"C"}, UiLanguage::Own},
        {{}, UiLanguage::Own},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseUiLanguage(c.languages), c.expected) << c.languages.join(',').toStdString();
    }
}

TEST(InterfaceFont, ALabelDrawsChineseInTheGlyphFilesPixels) {
    ASSERT_FALSE(InstallInterfaceFonts({TESSAVUE_GLYPH_DIR}, UiLanguage::Simplified).isEmpty());
    QLabel label(QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87")); // 中文
    label.setFont(WithInterfaceFonts(QApplication::font()));
    label.adjustSize();
    const QImage image = label.grab().toImage();
    EXPECT_TRUE(showsGlyphs(image, builtGlyphs(true), {{0xD6, 0xD0}, {0xCE, 0xC4}}));
}

TEST(InterfaceFont, ACharacterGb2312LacksIsDrawnFromTheUnicodeFile) {
    ASSERT_FALSE(InstallInterfaceFonts({TESSAVUE_GLYPH_DIR}, UiLanguage::Simplified).isEmpty());
    QLabel label(QString::fromUtf8("\xE5\x8A\x92")); // 劒, U+5292
    label.setFont(WithInterfaceFonts(QApplication::font()));
    label.adjustSize();
    FontFiles files{std::string(TESSAVUE_GLYPH_DIR) + "/", true, true, true};
    const UnicodeGlyphs unicode = LoadUnicodeGlyphs(files);
    ASSERT_FALSE(unicode.empty());
    const QImage image = label.grab().toImage();
    bool found = false;
    for (int y = 0; y + 16 <= image.height() && !found; ++y) {
        for (int x = 0; x + 16 <= image.width() && !found; ++x) {
            found = showsGlyphAt(image, unicode[0x5292], x, y);
        }
    }
    EXPECT_TRUE(found);
}

TEST(InterfaceFont, WithoutTheFontFilesTheDesktopsFontsStayAlone) {
    const tessavue::testing::TempDir empty;
    const QFont before = QApplication::font();
    EXPECT_TRUE(InstallInterfaceFonts({empty.path().string()}, UiLanguage::Simplified).isEmpty());
    EXPECT_EQ(QApplication::font(), before);
    EXPECT_EQ(WithInterfaceFonts(before), before);
}

// The window as a Chinese desktop starts it: its translation, then the
// fonts, then the window.
struct ChineseWindow {
    explicit ChineseWindow(UiLanguage language) : folder(true, true) {
        EXPECT_TRUE(InstallTranslations(*qApp, language));
        EXPECT_FALSE(InstallInterfaceFonts({TESSAVUE_GLYPH_DIR}, language).isEmpty());
        form = std::make_unique<TForm1>();
        form->show();
    }
    QImage menuBar() const { return form->menuBar()->grab().toImage(); }

    ViewerFolder folder;
    std::unique_ptr<TForm1> form;
};

TEST(ChineseWindow, SimplifiedMenusReadAsTheSimplifiedGlyphs) {
    const ChineseWindow window(UiLanguage::Simplified);
    const QImage bar = window.menuBar();
    const GlyphTable glyphs = builtGlyphs(true);
    EXPECT_TRUE(showsGlyphs(bar, glyphs, {{0xCE, 0xC4}, {0xBC, 0xFE}})); // 文件
    EXPECT_TRUE(showsGlyphs(bar, glyphs, {{0xD1, 0xD5}, {0xC9, 0xAB}})); // 颜色
}

TEST(ChineseWindow, TraditionalMenusReadAsTheOriginalGlyphs) {
    const ChineseWindow window(UiLanguage::Traditional);
    const QImage bar = window.menuBar();
    const GlyphTable glyphs = builtGlyphs(false);
    // 檔案 and 顏色, drawn from the original set's records of 档案 and 颜色.
    EXPECT_TRUE(showsGlyphs(bar, glyphs, {{0xB5, 0xB5}, {0xB0, 0xB8}}));
    EXPECT_TRUE(showsGlyphs(bar, glyphs, {{0xD1, 0xD5}, {0xC9, 0xAB}}));
}

TEST(ChineseWindow, TheCoresWordsAreTranslatedToo) {
    ASSERT_TRUE(InstallTranslations(*qApp, UiLanguage::Simplified));
    for (const encoding::EncodingFacts& facts : encoding::Encodings()) {
        const QString label = QString::fromLatin1(facts.menuLabel);
        // Names alone (UTF-8, GB18030 / GBK) are the same in every
        // language; a label with words is translated.
        if (label.contains(QRegularExpression(QStringLiteral("[a-z]{3}")))) {
            EXPECT_NE(EncodingLabel(facts).toStdString(), facts.menuLabel);
        }
    }
    for (const char* text : {errors::FileNotFound, errors::FileAccessDenied, errors::ReadBeyondEnd,
                             errors::ListIndexOutOfBounds, errors::DivisionByZero,
                             errors::ScrollbarOutOfRange, errors::OutOfMemory, NoFontsMessage}) {
        EXPECT_NE(ShownMessage(QString::fromLatin1(text)).toStdString(), text);
    }
    // A text that names a file is shown as it is.
    EXPECT_EQ(ShownMessage(QStringLiteral("/tmp/a: No such file")),
              QStringLiteral("/tmp/a: No such file"));
}

TEST(ChineseWindow, TheOwnWordsStayInEveryOtherLanguage) {
    // As in a process of its own, whatever ran before it here.
    for (QTranslator* earlier : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(earlier);
        delete earlier;
    }
    EXPECT_TRUE(InstallTranslations(*qApp, UiLanguage::Own));
    EXPECT_TRUE(qApp->findChildren<QTranslator*>().isEmpty());
    ViewerFolder folder(true, true);
    TForm1 form;
    EXPECT_EQ(form.menuBar()->actions().front()->text(), QStringLiteral("&File"));
}

} // namespace
