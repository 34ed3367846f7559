// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/page_actions.h"

#include "dialogs/go_to_line.h"
#include "page/client_area.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

using namespace tessavue;

// The actions are made in the initializer list, once the QObject base exists to be their parent.
// command() only stores `this` in the connection, so no handler runs during construction.
PageActions::PageActions(PageView& page, QObject* parent)
    : QObject(parent), page_(page),
      goToLine_(command(tr("Go to Line..."), "goToLine", QKeySequence(Qt::CTRL | Qt::Key_G),
                        &PageActions::askGoToLine)),
      selectAll_(command(tr("Select All"), "selectAll", QKeySequence(Qt::CTRL | Qt::Key_A),
                         &PageActions::selectWholeText)),
      copy_(command(tr("Copy"), "copy", QKeySequence(Qt::CTRL | Qt::Key_C),
                    &PageActions::copySelection)) {
    copy_->setEnabled(false);
    connect(&page_, &PageView::selectionChanged, copy_, &QAction::setEnabled);
}

// The handler is a pointer to a member, called through page_.run() when the action is triggered.
// The action is a child of this object and is deleted with it.
QAction* PageActions::command(const QString& text, const char* name, const QKeySequence& key,
                              void (PageActions::*handler)()) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    connect(action, &QAction::triggered, this,
            [this, handler] { page_.run([this, handler] { (this->*handler)(); }); });
    return action;
}

QList<QAction*> PageActions::selectionActions() const {
    return {selectAll_, copy_};
}

void PageActions::askGoToLine() {
    // The dialog offers every line of the text.
    page_.waitForWholeText();
    // Read after the wait, as arriving parts can raise it; the same value serves the test and the
    // dialog's limit.
    const std::int32_t count = page_.document().LineCount();
    if (page_.topLine() <= 0 || count <= 0) {
        return;
    }
    if (const auto line = AskLine(page_.window(), page_.topLine(), count)) {
        page_.goToLine(*line);
    }
}

void PageActions::selectWholeText() {
    // The selection's end is worked out from the text's size at that moment, so selecting before
    // the wait would leave out whatever came later.
    page_.waitForWholeText();
    page_.selectWholeText();
}

void PageActions::copySelection() {
    // Without a selection the clipboard is left as it is.
    if (page_.selection()) {
        QGuiApplication::clipboard()->setText(page_.selectedText(), QClipboard::Clipboard);
    }
}
