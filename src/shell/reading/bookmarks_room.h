// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile/settings.h"
#include "reading/bookmark_window.h"

#include <QList>
#include <QObject>
#include <vector>

class PageView;
class QAction;

// Bookmarks: "Add Bookmark" (Ctrl+B) marks the line at the top of the
// page, "Bookmarks..." (Ctrl+Shift+B) opens the window that lists the
// text's; kept in [Bookmarks].
class BookmarksRoom : public QObject {
    Q_OBJECT

public:
    BookmarksRoom(PageView& page, tessavue::Bookmarks& marks, QObject* parent = nullptr);

    QList<QAction*> commands() const;
    BookmarkWindow* bookmarkWindow() const { return window_; }

    void addBookmark();
    void showBookmarks();

private:
    // The window, while it is shown, lists the text shown's bookmarks.
    void refresh();
    std::vector<BookmarkWindow::Entry> entries() const;

    PageView& page_;
    tessavue::Bookmarks& marks_;
    QAction* add_;
    QAction* list_;
    BookmarkWindow* window_ = nullptr;
};
