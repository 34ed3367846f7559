// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own commands: going to a line, selecting the whole text and
// copying what is selected.
#include "page/client_area.h"
#include "reading/go_to_line.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

using namespace tessavue;

// Triggering a command does not call its handler directly but hands it to run(), as the page's
// other deferred work does. The handler is moved into the connection, so it lives as long as the
// action does.
void PageView::makeCommands() {
    const auto command = [this](const QString& text, const char* name, QKeySequence key,
                                std::function<void()> handler) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this,
                [this, handler = std::move(handler)] { run(handler); });
        return action;
    };
    goToLine_ = command(tr("Go to Line..."), "goToLine", QKeySequence(Qt::CTRL | Qt::Key_G),
                        [this] { askGoToLine(); });
    selectAll_ = command(tr("Select All"), "selectAll", QKeySequence(Qt::CTRL | Qt::Key_A), [this] {
        waitForWholeText();
        selectAll();
    });
    copy_ = command(tr("Copy"), "copy", QKeySequence(Qt::CTRL | Qt::Key_C),
                    [this] { copySelection(); });
    copy_->setEnabled(false);
    // The signal's bool goes straight into setEnabled. It is emitted when a selection appears or
    // goes, so the action has to start disabled to match a page with nothing selected.
    connect(this, &PageView::selectionChanged, copy_, &QAction::setEnabled);
}

QList<QAction*> PageView::selectionActions() const {
    return {selectAll_, copy_};
}

void PageView::askGoToLine() {
    // The dialog offers every line of the text.
    waitForWholeText();
    // Tested after the wait, since the wait can add lines and the dialog's upper limit is read
    // from the same count.
    if (topLine() <= 0 || document().LineCount() <= 0) {
        return;
    }
    if (const auto line = AskLine(window(), topLine(), document().LineCount())) {
        goToLine(*line);
    }
}

void PageView::copySelection() {
    // With nothing selected the clipboard keeps what it holds instead of being set to an empty
    // text.
    if (selection()) {
        QGuiApplication::clipboard()->setText(selectedText(), QClipboard::Clipboard);
    }
}
