// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/interface_font.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>

namespace {

// Registers the program's own fonts with Qt and sets them behind the desktop's fonts as fallbacks.
// InstallInterfaceFonts stores the families it found, and whether the words are Chinese, in one
// record kept for the whole run. WithInterfaceFonts reads that record, so a font passed to it
// before the install comes back unchanged. The install ends by sending the application's font and
// those of the themed classes through that same function.
struct InterfaceFonts {
    QStringList families;
    bool chinese = false;
};

InterfaceFonts& installed() {
    static InterfaceFonts fonts;
    return fonts;
}

QStringList addFont(const QString& path) {
    if (!QFile::exists(path)) {
        return {};
    }
    const int id = QFontDatabase::addApplicationFont(path);
    return id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
}

// The widgets' classes whose fonts a desktop theme may set apart from the
// application's.
constexpr const char* ThemedClasses[] = {"QMenu",       "QMenuBar",    "QToolTip",
                                         "QMessageBox", "QHeaderView", "QAbstractItemView",
                                         "QLabel",      "QPushButton", "QLineEdit"};

void useEverywhere() {
    QApplication::setFont(WithInterfaceFonts(QApplication::font()));
    for (const char* name : ThemedClasses) {
        QApplication::setFont(WithInterfaceFonts(QApplication::font(name)), name);
    }
}

} // namespace

QStringList InstallInterfaceFonts(const std::vector<std::string>& folders, UiLanguage language) {
    QStringList families;
    for (const std::string& folder : folders) {
        const QString base = folder.empty() ? QString() : QFile::decodeName(folder.c_str()) + '/';
        QStringList simplified = addFont(base + QLatin1String(SimplifiedInterfaceFont));
        QStringList original = addFont(base + QLatin1String(OriginalInterfaceFont));
        if (language == UiLanguage::Traditional) {
            // The order of the families is the order of fallback, so for Traditional the original
            // set is asked first for a character that both hold.
            std::swap(simplified, original);
        }
        families = simplified + original;
        if (!families.isEmpty()) {
            break;
        }
    }
    // Stored before useEverywhere, which reads it through WithInterfaceFonts.
    installed() = {families, language != UiLanguage::Own};
    if (!families.isEmpty()) {
        useEverywhere();
    }
    return families;
}

QFont WithInterfaceFonts(QFont font) {
    const InterfaceFonts& fonts = installed();
    if (fonts.families.isEmpty()) {
        return font;
    }
    QStringList families = font.families();
    if (families.isEmpty()) {
        families.append(font.family());
    }
    for (const QString& family : fonts.families) {
        if (!families.contains(family)) {
            families.append(family);
        }
    }
    font.setFamilies(families);
    if (fonts.chinese) {
        // Our glyphs have one weight: a bold made up from them smears their
        // pixels.
        font.setPixelSize(InterfacePixelSize);
        font.setBold(false);
        // Our outlines are squares on the pixel grid at this size: drawn
        // unhinted, smoothed or not, they are our pixels exactly, while the
        // hinting a desktop sets doubles some of their rows and columns.
        font.setHintingPreference(QFont::PreferNoHinting);
    }
    return font;
}
