// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/find_room.h"

#include "page/client_area.h"
#include "reading/find_window.h"
#include "text/encoding/own_pairs.h"
#include "text/find.h"

#include <QAction>
#include <algorithm>

using namespace tessavue;

// Searches the text shown and has the page display what it finds, with the window holding the
// query and the note on the outcome. The three commands and the window's own searches all run
// through page_.run. A repeated search goes from findAgain to the window, whose callback brings it
// back to find with the query it holds. No search position is kept here: the page's match is where
// the next search starts.
FindRoom::FindRoom(PageView& page, QObject* parent)
    : QObject(parent), page_(page), find_(new QAction(tr("Find..."), this)),
      next_(new QAction(tr("Find Next"), this)), previous_(new QAction(tr("Find Previous"), this)) {
    find_->setObjectName(QStringLiteral("find"));
    find_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(find_, &QAction::triggered, this, [this] { page_.run([this] { showFind(); }); });
    next_->setObjectName(QStringLiteral("findNext"));
    next_->setShortcut(QKeySequence(Qt::Key_F3));
    connect(next_, &QAction::triggered, this, [this] { page_.run([this] { findAgain(true); }); });
    previous_->setObjectName(QStringLiteral("findPrevious"));
    previous_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(previous_, &QAction::triggered, this,
            [this] { page_.run([this] { findAgain(false); }); });
}

QList<QAction*> FindRoom::commands() const {
    return {find_, next_, previous_};
}

void FindRoom::showFind() {
    // Made on first need and kept, so later calls show the same window; the page's window is its
    // parent.
    if (window_ == nullptr) {
        window_ = new FindWindow(
            page_.window(), [this](const QString& query, bool matchCase, bool forward) {
                page_.run([this, &query, matchCase, forward] { find(query, matchCase, forward); });
            });
    }
    window_->showForQuery();
}

void FindRoom::findAgain(bool forward) {
    page_.waitForWholeText();
    // With nothing to search for yet, F3 opens the window instead of searching.
    if (window_ == nullptr || window_->query().isEmpty()) {
        showFind();
        return;
    }
    forward ? window_->findNext() : window_->findPrevious();
}

void FindRoom::find(const QString& query, bool matchCase, bool forward) {
    // Both waits come before the offset and the searched text are taken, so that these belong to
    // the whole text in its final script.
    page_.waitForWholeText();
    page_.waitForScript();
    const Document& doc = page_.document();
    const std::int64_t top = page_.topOffset();
    // A negative offset means that no text is on the page.
    if (top < 0) {
        window_->setNote(tr("No text is shown"));
        return;
    }
    const QByteArray utf8 = query.toUtf8();
    const std::vector<std::string> needles = page_.queryNeedles(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (needles.empty()) {
        // A converted text keeps every character it holds: one it lacks is
        // simply not found. A text shown as read can only hold GB2312's.
        window_->setNote(doc.converted() || page_.scriptForm() != nullptr
                             ? tr("Not found")
                             : tr("A character of the query is not in GB2312"));
        return;
    }
    // From the match shown, else from the top line of the page.
    const auto& shown = page_.match();
    // With a match at [120, 126), forward starts at 126 and back at 120, so a step leaves that
    // match behind.
    const auto start =
        shown ? (forward ? shown->end : shown->begin) : static_cast<std::int32_t>(top);
    const auto found = FindNextOfAny(page_.searchedText(), needles, matchCase, start, forward);
    if (!found) {
        window_->setNote(tr("Not found"));
        return;
    }
    // A plain hit sets an empty note, which clears an earlier "Not found".
    window_->setNote(!found->wrapped ? QString()
                     : forward       ? tr("Continued from the top")
                                     : tr("Continued from the bottom"));
    page_.showMatch(found->range);
}
