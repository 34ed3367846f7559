// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile/settings.h"

#include <QList>
#include <QObject>
#include <functional>
#include <string>

class PageView;
class QAction;
class QMenu;

// Where texts were left: with "Remember Position" checked ([Reading]
// RememberPosition), the place of the text shown is kept in [Positions]
// when another takes its place and at exit, and a text opened again goes
// there; "Open Recent" lists the last texts, the newest first, opening one
// as File > Open would.
class PositionsRoom : public QObject {
    Q_OBJECT

public:
    // `open` opens a text named outside the open dialog.
    PositionsRoom(PageView& page, tessavue::ReadingSettings& reading, tessavue::Positions& places,
                  std::function<void(const std::string&)> open, QObject* parent = nullptr);

    // "Remember Position", then the submenu "Open Recent".
    QAction* rememberAction() const { return remember_; }
    QAction* recentAction() const;

    // Keeps where the text shown is left, when places are kept.
    void keepPlace();
    // Goes to where the text shown was left before, if it was.
    void goToKeptPlace();
    void switchRememberPosition();
    // A text of the list: opened, or told gone in the usual box and taken
    // off the list.
    void openRecent(const std::string& path);
    // Marks "Remember Position" and lists the recent texts, as the menu
    // opens.
    void showState();

private:
    PageView& page_;
    tessavue::ReadingSettings& reading_;
    tessavue::Positions& places_;
    std::function<void(const std::string&)> open_;
    QAction* remember_;
    QMenu* recent_;
};
