// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/encoding/encoding.h"

#include <QList>
#include <QMenu>
#include <functional>
#include <string>
#include <vector>

class QActionGroup;

// What the page's menu commands do, given by the window.
struct PageCommands {
    std::function<void(tessavue::encoding::Encoding)> chooseEncoding;
    std::function<void()> switchLineLimit;
    std::function<void()> goToLine;
    std::function<void()> switchRememberPosition;
    std::function<void()> zoomIn;
    std::function<void()> zoomOut;
    std::function<void()> actualSize;
    std::function<void()> fullScreen;
    std::function<void()> autoScroll;
    std::function<void(const std::string&)> openRecent;
    std::function<void()> addBookmark;
    std::function<void()> showBookmarks;
    std::function<void()> find;
    std::function<void()> findNext;
    std::function<void()> findPrevious;
    std::function<void()> selectAll;
    std::function<void()> copy;
    std::function<void()> showChapters;
    std::function<void()> nextChapter;
    std::function<void()> previousChapter;
};

// The page's context menu (right button, or the Menu key): the reading
// commands that the menu bar does not carry. Its submenu "Encoding" says how
// texts are read.
class PageMenu : public QMenu {
    Q_OBJECT

public:
    PageMenu(QWidget* parent, PageCommands commands);

    // The commands on keys (Ctrl+F, F3, Shift+F3, Ctrl+G, Ctrl+A, Ctrl+C,
    // Ctrl+Plus or Ctrl+=, Ctrl+Minus, Ctrl+0),
    // which the window also takes as its own so that the keys work while
    // the menu is closed.
    const QList<QAction*>& keyActions() const { return keyActions_; }

    // Marks the encoding in use, and "No Line Limit" when the limit is off.
    void showEncoding(tessavue::encoding::Encoding encoding);
    void showLineLimit(bool limited);
    // Marks "Remember Position" when positions are kept.
    void showRememberPosition(bool remembered);
    // "Copy" is offered while something is selected.
    void showSelection(bool selected);
    // "Open Recent" lists `texts` (full paths, newest first); it is offered
    // only while positions are kept.
    void showRecent(bool offered, const std::vector<std::string>& texts);

private:
    QAction* addCommand(const QString& text, const char* name, std::function<void()> command,
                        QKeySequence key = {});

    QActionGroup* encodings_;
    QAction* noLineLimit_;
    QAction* remember_;
    QAction* copy_;
    QMenu* recent_;
    std::function<void(const std::string&)> openRecent_;
    QList<QAction*> keyActions_;
};
