// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's keyboard, context menu and drops: the page keys move
// the page, the page has its context menu, a dropped file is opened.
#include "form1.h"
#include "input/dropped_file.h"
#include "input/scroll_keys.h"
#include "page/page_view_widget.h"
#include "reading/auto_scroll.h"
#include "reading/page_menu.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>

using namespace tessavue;

namespace {

// The viewer only reads the file: it never takes the drop as a move, which
// would have the program it came from delete it. Returns false when the
// drop offers neither a copy nor a link.
bool takeAsCopy(QDropEvent& event) {
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction}) {
        if (event.possibleActions() & action) {
            event.setDropAction(action);
            event.accept();
            return true;
        }
    }
    return false;
}

// How many texts "Open Recent" lists.
constexpr std::size_t RecentTexts = 10;

} // namespace

void TForm1::keyPressEvent(QKeyEvent* event) {
    if (const auto action = ScrollActionFor(*event)) {
        // The end of a text still coming is where it ends once whole.
        if (*action == QAbstractSlider::SliderToMaximum) {
            run([this] { waitForWholeText(); });
        }
        page_->scrollBy(*action);
        event->accept();
        return;
    }
    if (readingKey(*event)) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool TForm1::readingKey(const QKeyEvent& key) {
    if (key.modifiers() == Qt::ControlModifier &&
        (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down)) {
        return key.key() == Qt::Key_Up ? autoScroll().faster() : autoScroll().slower();
    }
    if (key.key() != Qt::Key_Escape || key.modifiers() != Qt::NoModifier) {
        return false;
    }
    if (autoScroll().running()) {
        autoScroll().stop();
    } else if (isFullScreen()) {
        run([this] { leaveFullScreen(); });
    } else {
        run([this] { page_->clearSelection(); });
    }
    return true;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(*event->mimeData()) || !takeAsCopy(*event)) {
        event->ignore();
    }
}

void TForm1::dropEvent(QDropEvent* event) {
    const auto file = DroppedFile(*event->mimeData());
    if (!file || !takeAsCopy(*event)) {
        event->ignore();
        return;
    }
    // Opened once the drop is done with: the program the file came from
    // waits for the drop's end, and the open may show a box.
    QTimer::singleShot(0, this, [this, path = *file] { openNamedFile(path); });
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    const std::optional<QPoint> at = page_->menuPosition(*event);
    if (!at) {
        QMainWindow::contextMenuEvent(event);
        return;
    }
    pageMenu_->showEncoding(currentEncoding());
    pageMenu_->showLineLimit(lineLimit());
    pageMenu_->showRememberPosition(settings_.Reading.RememberPosition);
    pageMenu_->showRecent(settings_.Reading.RememberPosition, settings_.Places.newest(RecentTexts));
    pageMenu_->popup(*at);
    event->accept();
}
