// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's find: the find window and its searches; the page
// shows the match.
#include "form1.h"
#include "page/page_view_widget.h"
#include "reading/find_window.h"
#include "text/encoding/to_gb2312.h"
#include "text/find.h"

using namespace tessavue;

namespace {

// The query as the text's own bytes: GB2312, with the simplified form of a
// character that GB2312 lacks. Empty when a character has neither.
std::optional<std::string> queryBytes(const QString& query) {
    const QByteArray utf8 = query.toUtf8();
    const encoding::Conversion converted =
        encoding::to_gb2312({reinterpret_cast<const std::uint8_t*>(utf8.constData()),
                             static_cast<std::size_t>(utf8.size())},
                            encoding::Encoding::Utf8);
    if (converted.missing > 0) {
        return std::nullopt;
    }
    return converted.bytes;
}

} // namespace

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
    if (findWindow_ == nullptr || findWindow_->query().isEmpty()) {
        showFind();
        return;
    }
    forward ? findWindow_->findNext() : findWindow_->findPrevious();
}

void TForm1::find(const QString& query, bool matchCase, bool forward) {
    const std::int32_t top = page_->topLine();
    if (top <= 0 || doc_.LineCount() <= 0) {
        findWindow_->setNote(tr("No text is shown"));
        return;
    }
    const std::optional<std::string> needle = queryBytes(query);
    if (!needle) {
        findWindow_->setNote(tr("A character of the query is not in GB2312"));
        return;
    }
    // From the match shown, else from the top line of the page.
    const std::int32_t topStart = doc_.LineTable.at(std::min(top, doc_.LineCount()) - 1);
    const auto& shown = page_->match();
    const std::int32_t start = shown ? (forward ? shown->end : shown->begin) : topStart;
    const auto found = FindNext(doc_, TextSearch{*needle, matchCase}, start, forward);
    if (!found) {
        findWindow_->setNote(tr("Not found"));
        return;
    }
    findWindow_->setNote(!found->wrapped ? QString()
                         : forward       ? tr("Continued from the top")
                                         : tr("Continued from the bottom"));
    page_->showMatch(found->range);
}
