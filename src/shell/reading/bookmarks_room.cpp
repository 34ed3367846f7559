// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/bookmarks_room.h"

#include "dialogs/message_boxes.h"
#include "page/client_area.h"
#include "reading/line_start_image.h"
#include "text/characters.h"

#include <QAction>

using namespace tessavue;

// Ties two commands and one window to the store of bookmarks, which is asked by the path of the
// text shown. Commands and page signals come in through page_.run: addBookmark puts the page's top
// offset in the store, showBookmarks makes the window when first asked and fills it. The window
// gets a list built afresh by entries(), so after a change to the store refresh() must be called
// for it to show.
BookmarksRoom::BookmarksRoom(PageView& page, Bookmarks& marks, QObject* parent)
    : QObject(parent), page_(page), marks_(marks), add_(new QAction(tr("Add Bookmark"), this)),
      list_(new QAction(tr("Bookmarks..."), this)) {
    add_->setObjectName(QStringLiteral("addBookmark"));
    add_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(add_, &QAction::triggered, this, [this] { page_.run([this] { addBookmark(); }); });
    list_->setObjectName(QStringLiteral("bookmarks"));
    list_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    connect(list_, &QAction::triggered, this, [this] { page_.run([this] { showBookmarks(); }); });
    // A new text has bookmarks of its own; lines laid out again, other
    // line numbers.
    connect(&page_, &PageView::textOpened, this, [this] { page_.run([this] { refresh(); }); });
    connect(&page_, &PageView::textShown, this, [this] { page_.run([this] { refresh(); }); });
    // A bookmark past the part that had come is in the text once it is whole.
    connect(&page_, &PageView::textWhole, this, [this] { page_.run([this] { refresh(); }); });
    connect(&page_, &PageView::scriptShown, this, [this] { page_.run([this] { refresh(); }); });
}

QList<QAction*> BookmarksRoom::commands() const {
    return {add_, list_};
}

void BookmarksRoom::addBookmark() {
    const Document& doc = page_.document();
    // Without a laid out line there is no offset to mark, and without a file name no path to keep
    // it under.
    if (page_.topLine() <= 0 || doc.LineCount() <= 0 || doc.FileName.empty()) {
        return;
    }
    // False is taken to mean that the text has its full number, and nothing has changed that the
    // window would need to show.
    if (!marks_.add(page_.text().filePath(), page_.topOffset())) {
        ShowPlain(page_.window(),
                  tr("A text holds at most %1 bookmarks: remove one to add another.")
                      .arg(Bookmarks::PerText));
        return;
    }
    refresh();
}

std::vector<BookmarkWindow::Entry> BookmarksRoom::entries() const {
    std::vector<BookmarkWindow::Entry> entries;
    const Document& doc = page_.document();
    if (doc.LineCount() <= 0 || doc.FileName.empty()) {
        return entries;
    }
    const PageLook& look = page_.look();
    const ListGlyphs glyphs = ListGlyphsOf(page_);
    for (const std::int64_t offset : marks_.of(page_.text().filePath())) {
        BookmarkWindow::Entry entry{offset, 0, {}};
        // A text that has become shorter may end before it.
        if (offset < doc.TextSize) {
            entry.line = LineOfByte(doc, static_cast<std::int32_t>(offset));
            entry.start = LineStartImage(doc, entry.line, glyphs, look.ForeColour, look.BackColour,
                                         page_.scriptForm());
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void BookmarksRoom::showBookmarks() {
    // Made once and used again. The two callbacks ask for the path and the page when they are
    // called, so they act on the text shown then, not on the one shown when the window was made.
    if (window_ == nullptr) {
        window_ = new BookmarkWindow(
            page_.window(),
            [this](std::int64_t offset) {
                page_.run([this, offset] { page_.goToOffset(offset); });
            },
            [this](std::int64_t offset) {
                page_.run([this, offset] {
                    marks_.remove(page_.text().filePath(), offset);
                    refresh();
                });
            });
    }
    window_->show(entries());
}

void BookmarksRoom::refresh() {
    // A window not visible is left as it is, since showBookmarks fills it anew before it is seen
    // again.
    if (window_ != nullptr && window_->isVisible()) {
        window_->show(entries());
    }
}
