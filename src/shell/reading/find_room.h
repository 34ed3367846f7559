// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

class FindWindow;
class PageView;
class QAction;

// Find: "Find..." (Ctrl+F) opens the find window; "Find Next" (F3) and
// "Find Previous" (Shift+F3) search again, from the match shown or else the
// page's top line. The page shows the match.
class FindRoom : public QObject {
    Q_OBJECT

public:
    explicit FindRoom(PageView& page, QObject* parent = nullptr);

    QList<QAction*> commands() const;
    FindWindow* findWindow() const { return window_; }

    void showFind();
    void findAgain(bool forward);
    void find(const QString& query, bool matchCase, bool forward);

private:
    PageView& page_;
    QAction* find_;
    QAction* next_;
    QAction* previous_;
    FindWindow* window_ = nullptr;
};
