// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's find: the find window and its searches; the page
// shows the match.
#include "form1.h"
#include "page/page_view_widget.h"
#include "reading/find_window.h"
#include "text/encoding/own_pairs.h"
#include "text/find.h"

using namespace tessavue;

void TForm1::showFind() {
    if (findWindow_ == nullptr) {
        findWindow_ =
            new FindWindow(this, [this](const QString& query, bool matchCase, bool forward) {
                run([this, &query, matchCase, forward] { find(query, matchCase, forward); });
            });
    }
    findWindow_->showForQuery();
}

void TForm1::findAgain(bool forward) {
    waitForWholeText();
    if (findWindow_ == nullptr || findWindow_->query().isEmpty()) {
        showFind();
        return;
    }
    forward ? findWindow_->findNext() : findWindow_->findPrevious();
}

void TForm1::find(const QString& query, bool matchCase, bool forward) {
    waitForWholeText();
    const std::int32_t top = page_->topLine();
    if (top <= 0 || doc_.LineCount() <= 0) {
        findWindow_->setNote(tr("No text is shown"));
        return;
    }
    const QByteArray utf8 = query.toUtf8();
    // What the page shows: in the simplified set, every character drawn as
    // the same simplified form.
    const std::vector<std::string> needles = encoding::QueryNeedles(
        doc_, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
        settings_.FontSimp);
    if (needles.empty()) {
        // A converted text keeps every character it holds: one it lacks is
        // simply not found. A text shown as read can only hold GB2312's.
        findWindow_->setNote(doc_.AsRead ? tr("Not found")
                                         : tr("A character of the query is not in GB2312"));
        return;
    }
    // From the match shown, else from the top line of the page.
    const std::int32_t topStart = doc_.LineTable.at(std::min(top, doc_.LineCount()) - 1);
    const auto& shown = page_->match();
    const std::int32_t start = shown ? (forward ? shown->end : shown->begin) : topStart;
    const auto found = FindNextOfAny(doc_, needles, matchCase, start, forward);
    if (!found) {
        findWindow_->setNote(tr("Not found"));
        return;
    }
    findWindow_->setNote(!found->wrapped ? QString()
                         : forward       ? tr("Continued from the top")
                                         : tr("Continued from the bottom"));
    page_->showMatch(found->range);
}
