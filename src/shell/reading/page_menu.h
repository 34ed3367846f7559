// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/encoding/encoding.h"

#include <QMenu>
#include <functional>

class QActionGroup;

// The page's context menu (right button, or the Menu key): the reading
// commands that the menu bar does not carry. Its submenu "Encoding" says how
// texts are read.
class PageMenu : public QMenu {
    Q_OBJECT

public:
    using EncodingChosen = std::function<void(tessavue::encoding::Encoding)>;

    PageMenu(QWidget* parent, EncodingChosen chosen, std::function<void()> lineLimitSwitched,
             std::function<void()> goToLine, std::function<void()> rememberSwitched);

    // "Go to Line..." (Ctrl+G), which the window also takes as its own so
    // that the key works while the menu is closed.
    QAction* goToLineAction() const { return goToLine_; }

    // Marks the encoding in use, and "No Line Limit" when the limit is off.
    void showEncoding(tessavue::encoding::Encoding encoding);
    void showLineLimit(bool limited);
    // Marks "Remember Position" when positions are kept.
    void showRememberPosition(bool remembered);

private:
    QActionGroup* encodings_;
    QAction* noLineLimit_;
    QAction* goToLine_;
    QAction* remember_;
};
