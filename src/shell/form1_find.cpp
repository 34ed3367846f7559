// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's find: the find window, its searches, and bringing a
// match onto the page.
#include "form1.h"
#include "reading/find_window.h"
#include "render/page_hit.h"
#include "text/characters.h"
#include "text/encoding/to_gb2312.h"
#include "text/find.h"
#include "ui_form1.h"

#include <QScrollBar>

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
    if (view_.TopLine <= 0 || doc_.LineCount <= 0) {
        findWindow_->setNote(QStringLiteral("No text is shown"));
        return;
    }
    const std::optional<std::string> needle = queryBytes(query);
    if (!needle) {
        findWindow_->setNote(QStringLiteral("A character of the query is not in GB2312"));
        return;
    }
    // From the match shown, else from the top line of the page.
    const std::int32_t topStart = doc_.LineTable.at(std::min(view_.TopLine, doc_.LineCount) - 1);
    const std::int32_t start = match_ ? (forward ? match_->end : match_->begin) : topStart;
    const auto found = FindNext(doc_, TextSearch{*needle, matchCase}, start, forward);
    if (!found) {
        findWindow_->setNote(QStringLiteral("Not found"));
        return;
    }
    findWindow_->setNote(!found->wrapped ? QString()
                         : forward       ? QStringLiteral("Continued from the top")
                                         : QStringLiteral("Continued from the bottom"));
    showMatch(found->range);
}

void TForm1::showMatch(const ByteRange& match) {
    match_ = match;
    const std::int32_t first = LineOfByte(doc_, match.begin);
    const std::int32_t last = LineOfByte(doc_, match.end - 1);
    if (first < view_.TopLine || last > LastLineShown(doc_, view_)) {
        // Through the scroll bar, so ScrollBar1Change draws as for the bar.
        movingToMatch_ = true;
        ui->ScrollBar1->setValue(first);
        movingToMatch_ = false;
    }
    invalidatePage();
}
