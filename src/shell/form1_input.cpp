// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's keyboard, context menu and drops: the page keys move
// the page, the page has its context menu, a dropped file is opened.
#include "form1.h"
#include "input/dropped_file.h"
#include "input/scroll_keys.h"
#include "page/client_area.h"
#include "reading/page_menu.h"
#include "reading/read_aloud_room.h"
#include "reading/reading_view.h"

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

} // namespace

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Space and Escape while reading aloud pause and stop it.
    if (readAloud_->takeKey(*event)) {
        event->accept();
        return;
    }
    // In columns, Left goes on to the next column and Right back.
    if (page_->vertical() && event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        page_->scrollBy(event->key() == Qt::Key_Left ? QAbstractSlider::SliderSingleStepAdd
                                                     : QAbstractSlider::SliderSingleStepSub);
        event->accept();
        return;
    }
    if (const auto action = ScrollActionFor(*event)) {
        // The end of a text still coming is where it ends once whole; a wait
        // given up moves nothing.
        if (*action == QAbstractSlider::SliderToMaximum &&
            !page_->run([this] { page_->waitForWholeText(); })) {
            event->accept();
            return;
        }
        page_->scrollBy(*action);
        event->accept();
        return;
    }
    if (readingView_->takeKey(*event)) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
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
    pageMenu_->popup(*at);
    event->accept();
}
