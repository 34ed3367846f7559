// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile/settings.h"
#include "text/encoding/script.h"

#include <QList>
#include <QObject>

class PageView;
class QAction;
class QActionGroup;
class QMenu;

// The script the page shows texts in (the page menu's "Script"): "As
// Written", or converted by OpenCC's phrases into "Simplified",
// "Traditional", "Traditional (Taiwan)" or "Traditional (Hong Kong)",
// kept in [Reading]; and "Copy as Shown", the selection in the characters
// the page shows. A script other than As Written draws characters GB2312
// lacks from the Unicode glyph file: without it those choices are offered
// disabled, their tooltip naming the file.
class ScriptRoom : public QObject {
    Q_OBJECT

public:
    ScriptRoom(PageView& page, tessavue::ReadingSettings& reading, QObject* parent = nullptr);

    // The submenu "Script".
    QList<QAction*> commands() const;
    // "Copy as Shown", beside Copy.
    QAction* copyAsShownAction() const { return copyAsShown_; }
    // The page takes the script kept in the profile, where the glyph files
    // allow it (at start-up, once they are read).
    void showKeptChoice();
    // Marks the script in use and offers those the glyph files allow.
    void showState();

private:
    void choose(tessavue::encoding::Script script);
    void copyAsShown();
    // Whether the glyph files draw every script: the text's own set alone
    // otherwise.
    bool scriptsDrawn() const;

    PageView& page_;
    tessavue::ReadingSettings& reading_;
    QMenu* menu_;
    QActionGroup* choices_;
    QList<QAction*> scripts_;
    QAction* copyAsShown_;
};
