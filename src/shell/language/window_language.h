// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QCoreApplication;

// The languages the window can speak: its own words (English), or one of
// the two Chinese translations.
enum class UiLanguage { Own, Simplified, Traditional };

// The language for the desktop's list of preferred languages, most wanted
// first, as QLocale::uiLanguages() gives it ("zh-CN", "zh-Hant-HK", "en-US",
// ...): the first that is Chinese or English decides, as gettext passes
// over the languages a program lacks. Chinese is traditional for the
// Traditional script and for Taiwan, Hong Kong and Macao, else simplified.
UiLanguage ChooseUiLanguage(const QStringList& uiLanguages);

// The language of the desktop, from LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// as Qt reads them.
UiLanguage DesktopUiLanguage();

// Installs the program's translation for `language` and Qt's own (the file
// and colour dialogs' words), from the folder of Qt's translations. Does
// nothing for the program's own words. Returns false when the program's
// translation could not be loaded.
bool InstallTranslations(QCoreApplication& app, UiLanguage language);
