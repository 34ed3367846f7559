// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/page_menu.h"

#include <QAction>

// Adds the groups in order, with a separator only where something already stands above, and
// collects the actions that have a shortcut by this time.
PageMenu::PageMenu(QWidget* parent, const QList<QList<QAction*>>& groups) : QMenu(parent) {
    setObjectName(QStringLiteral("PageMenu"));
    for (const QList<QAction*>& group : groups) {
        if (!actions().isEmpty()) {
            addSeparator();
        }
        for (QAction* action : group) {
            addAction(action);
            if (!action->shortcut().isEmpty()) {
                keyActions_.append(action);
            }
        }
    }
}
