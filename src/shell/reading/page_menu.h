// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMenu>

// The page's context menu (right button, or the Menu key): the commands of
// the page and of the reading rooms that the menu bar does not carry, in
// groups parted by separators.
class PageMenu : public QMenu {
    Q_OBJECT

public:
    PageMenu(QWidget* parent, const QList<QList<QAction*>>& groups);

    // The commands on keys, which the window also takes as its own so that
    // the keys work while the menu is closed.
    const QList<QAction*>& keyActions() const { return keyActions_; }

private:
    QList<QAction*> keyActions_;
};
