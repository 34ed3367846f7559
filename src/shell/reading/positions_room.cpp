// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/positions_room.h"

#include "page/client_area.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <algorithm>
#include <filesystem>
#include <system_error>

using namespace tessavue;

namespace {

// How many texts "Open Recent" lists.
constexpr std::size_t RecentTexts = 10;

} // namespace

// Joins the page's two signals to the two halves of the work: textLeaving stores the offset of the
// text about to go, textOpened looks up that of the text just come.
PositionsRoom::PositionsRoom(PageView& page, ReadingSettings& reading, Positions& places,
                             std::function<void(const std::string&)> open, QObject* parent)
    : QObject(parent), page_(page), reading_(reading), places_(places), open_(std::move(open)),
      remember_(new QAction(tr("Remember Position"), this)),
      recent_(new QMenu(tr("Open Recent"), &page)) {
    remember_->setObjectName(QStringLiteral("rememberPosition"));
    remember_->setCheckable(true);
    connect(remember_, &QAction::triggered, this,
            [this] { page_.run([this] { switchRememberPosition(); }); });
    recent_->setObjectName(QStringLiteral("mnuOpenRecent"));
    // Slots that Qt calls must not raise: each runs under the page's error
    // handler.
    connect(&page_, &PageView::textLeaving, this, [this] { page_.run([this] { keepPlace(); }); });
    connect(&page_, &PageView::textOpened, this,
            [this] { page_.run([this] { goToKeptPlace(); }); });
}

QAction* PositionsRoom::recentAction() const {
    return recent_->menuAction();
}

void PositionsRoom::keepPlace() {
    const Document& doc = page_.document();
    const std::int32_t top = page_.topLine();
    // Nothing is kept without a line on the page or without a file name to keep it under.
    if (!reading_.RememberPosition || top <= 0 || doc.LineCount() <= 0 || doc.FileName.empty()) {
        return;
    }
    // A byte offset and not a line number, so the place does not depend on how the text is laid
    // out in lines.
    places_.remember(page_.text().filePath(), page_.topOffset());
}

void PositionsRoom::goToKeptPlace() {
    if (!reading_.RememberPosition) {
        return;
    }
    const auto offset = places_.find(page_.text().filePath());
    // A text may still be arriving in parts. With 3000 bytes here and a kept offset of 5000, the
    // rest is awaited before the offset is judged; an offset of 2000 needs no wait.
    if (offset && *offset >= page_.document().TextSize) {
        page_.waitForWholeText();
    }
    // A text that has changed since may now end before it.
    if (!offset || *offset >= page_.document().TextSize) {
        return;
    }
    page_.goToOffset(*offset);
}

void PositionsRoom::switchRememberPosition() {
    reading_.RememberPosition = !reading_.RememberPosition;
    // Marks the settings as changed, as every change made to them here must.
    reading_.Dirty = true;
}

void PositionsRoom::openRecent(const std::string& path) {
    std::error_code unknown;
    // Only a file known to be absent leaves the list. When the check itself fails, as for a folder
    // that may not be read, the error is set and the entry stays. Either way the path goes on to
    // open_.
    if (!std::filesystem::exists(path, unknown) && !unknown) {
        places_.forget(path);
    }
    open_(path);
}

void PositionsRoom::showState() {
    remember_->setChecked(reading_.RememberPosition);
    // The list is built anew each time, so texts kept or forgotten since the last call are
    // accounted for.
    recent_->clear();
    recent_->menuAction()->setVisible(reading_.RememberPosition);
    const std::vector<std::string> texts = places_.newest(RecentTexts);
    for (const std::string& path : texts) {
        QAction* action = recent_->addAction(QFile::decodeName(QByteArray::fromStdString(path)));
        // The path is captured by value, since the list it comes from ends with this call.
        connect(action, &QAction::triggered, this,
                [this, path] { page_.run([this, path] { openRecent(path); }); });
    }
    recent_->setEnabled(!texts.empty());
}
