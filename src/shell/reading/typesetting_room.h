// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile/settings.h"
#include "text/typesetting.h"

#include <QList>
#include <QObject>

class PageView;
class QAction;
class QMenu;

// How the page sets the text, beyond the classic layout (the page menu's
// "Typesetting"): "Chinese Line Breaking", "Join Wrapped Lines", "Indent
// Paragraphs", "Remove Blank Lines", "Fit Lines to Window", "Vertical
// Text" (Ctrl+Shift+V) and "Type Size" (16, 24, 32; a size whose glyph
// files are missing disabled, its tooltip naming the file), each kept in
// [Reading]. A change lays the text shown out anew, its top line
// kept; the text itself stays as it was read.
class TypesettingRoom : public QObject {
    Q_OBJECT

public:
    TypesettingRoom(PageView& page, tessavue::ReadingSettings& reading, QObject* parent = nullptr);

    // The submenu "Typesetting".
    QList<QAction*> commands() const;
    // The commands on keys, for the window to take as its own.
    QList<QAction*> keyCommands() const;
    // The page takes the choices kept in the profile (at start-up).
    void showKeptChoices();
    // Marks the choices in use, as the menu opens.
    void showState();

private:
    QAction* addChoice(const QString& text, const char* name,
                       void (TypesettingRoom::*change)(tessavue::Typesetting&, bool&));
    // The choices as one command changes them, the page laid out so, and
    // kept once it is.
    void choose(void (TypesettingRoom::*change)(tessavue::Typesetting&, bool&));
    void switchChineseBreaking(tessavue::Typesetting& how, bool& fit);
    void switchJoinLines(tessavue::Typesetting& how, bool& fit);
    void switchIndent(tessavue::Typesetting& how, bool& fit);
    void switchBlankLines(tessavue::Typesetting& how, bool& fit);
    void switchFitWidth(tessavue::Typesetting& how, bool& fit);
    // "Vertical Text": columns, right to left.
    void switchVertical();
    // "Type Size": the page drawn from the glyph files of `size` pixels.
    void chooseTypeSize(int size);

    PageView& page_;
    tessavue::ReadingSettings& reading_;
    QMenu* menu_;
    QAction* chinese_;
    QAction* join_;
    QAction* indent_;
    QAction* blankLines_;
    QAction* fitWidth_;
    QAction* vertical_;
    QMenu* typeSizes_;
    QList<QAction*> typeSizeActions_;
    // The indent turned on again: the one last used, or two spaces.
    int lastIndent_ = 2;
};
