// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language/window_language.h"

#include <QFont>
#include <QStringList>
#include <string>
#include <vector>

// The fonts made from the two glyph files at build time, beside them: the
// window's own texts draw Chinese with them, so that menus, dialogs and
// lists read on a machine without a Chinese font, in the page's own pixels.
inline constexpr const char* SimplifiedInterfaceFont = "tessavue.ttf";
inline constexpr const char* OriginalInterfaceFont = "tessavue-original.ttf";

// The pixel size the interface fonts are made for: at it, they draw exactly
// the glyph files' pixels.
inline constexpr int InterfacePixelSize = 16;

// Registers the interface fonts of the first of `folders` ("" the current
// folder) that holds either, and makes them the application's fallback for
// `language` (see WithInterfaceFonts). Returns the families registered, the
// one of the language's glyph set first; none when no folder holds them,
// and the window then keeps the desktop's fonts alone.
QStringList InstallInterfaceFonts(const std::vector<std::string>& folders, UiLanguage language);

// `font` with the interface families after its own: the desktop's font
// draws what it can (Latin keeps its look) and ours draw the Chinese it
// lacks, before any other font of the system. For Chinese words the font is
// set to InterfacePixelSize, where ours draw exactly our pixels, and to
// their one weight.
QFont WithInterfaceFonts(QFont font);
