// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

class PageView;
class QAction;

// The page's own commands in its context menu: "Go to Line..." (Ctrl+G),
// "Select All" (Ctrl+A) and "Copy" (Ctrl+C, offered while something is
// selected; the text as UTF-8).
class PageActions : public QObject {
    Q_OBJECT

public:
    explicit PageActions(PageView& page, QObject* parent = nullptr);

    QAction* goToLineAction() const { return goToLine_; }
    QList<QAction*> selectionActions() const;

    void askGoToLine();
    void selectWholeText();
    void copySelection();

private:
    QAction* command(const QString& text, const char* name, const QKeySequence& key,
                     void (PageActions::*handler)());

    PageView& page_;
    QAction* goToLine_;
    QAction* selectAll_;
    QAction* copy_;
};
