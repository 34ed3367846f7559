// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/window_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Picks the window's language from a list of language tags and loads the translations for it.
// ChooseUiLanguage cuts each tag into parts and lets the first Chinese or English one decide;
// isTraditional then searches the parts behind the language for a script or region mark.
// InstallTranslations turns the choice into the suffix shared by the names of Qt's file and the
// program's.
bool isTraditional(const QStringList& parts) {
    for (const QString& part : parts.mid(1)) {
        for (const char* mark : {"Hant", "TW", "HK", "MO"}) {
            if (part.compare(QLatin1String(mark), Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
    }
    return false;
}

// The suffix of the translation files for `language`.
QString suffixOf(UiLanguage language) {
    return language == UiLanguage::Traditional ? QStringLiteral("zh_TW") : QStringLiteral("zh_CN");
}

bool installTranslator(QCoreApplication& app, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(name, folder)) {
        // The application owns the translator, so one that failed to load would otherwise stay
        // until the application ends.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

UiLanguage ChooseUiLanguage(const QStringList& uiLanguages) {
    for (const QString& wanted : uiLanguages) {
        // Both spellings are cut alike: "zh_TW" and "zh-TW" give "zh" and "TW". With "de-DE"
        // before "zh-TW" in the list, the German tag is passed over and the result is Traditional.
        const QStringList parts = QString(wanted)
                                      .replace(QLatin1Char('_'), QLatin1Char('-'))
                                      .split(QLatin1Char('-'), Qt::SkipEmptyParts);
        if (parts.isEmpty()) {
            continue;
        }
        const QString& language = parts.front();
        if (language.compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0) {
            return isTraditional(parts) ? UiLanguage::Traditional : UiLanguage::Simplified;
        }
        if (language.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0 ||
            language == QLatin1String("C")) {
            return UiLanguage::Own;
        }
    }
    return UiLanguage::Own;
}

UiLanguage DesktopUiLanguage() {
    return ChooseUiLanguage(QLocale::system().uiLanguages());
}

bool InstallTranslations(QCoreApplication& app, UiLanguage language) {
    if (language == UiLanguage::Own) {
        return true;
    }
    const QString suffix = suffixOf(language);
    // Qt's own words are a comfort: without them the dialogs stay English.
    installTranslator(app, QStringLiteral("qtbase_") + suffix,
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Qt searches the translator installed last first, so the program's words go before Qt's. Only
    // this load decides the result.
    return installTranslator(app, QStringLiteral("tessavue_") + suffix, QStringLiteral(":/i18n"));
}
