// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/find_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

// Collects a query and hands it to the search_ callback, which does the searching. The buttons,
// the F3 keys and outside callers of findNext() and findPrevious() all meet in search(), so they
// follow the same rules. The callback returns nothing: how a search went appears only when the
// owner calls setNote().
FindWindow::FindWindow(QWidget* parent, Search search)
    : QDialog(parent), search_(std::move(search)), field_(new QLineEdit(this)),
      matchCase_(new QCheckBox(tr("Match Case"), this)), note_(new QLabel(this)) {
    setObjectName(QStringLiteral("FindWindow"));
    setWindowTitle(tr("Find"));
    setModal(false);
    field_->setObjectName(QStringLiteral("findText"));
    matchCase_->setObjectName(QStringLiteral("matchCase"));
    note_->setObjectName(QStringLiteral("findNote"));
    auto* next = new QPushButton(tr("Find Next"), this);
    next->setObjectName(QStringLiteral("findNextButton"));
    next->setDefault(true);
    auto* previous = new QPushButton(tr("Find Previous"), this);
    previous->setObjectName(QStringLiteral("findPreviousButton"));
    // An auto-default button takes over Enter when it gets the focus; with this off, Enter always
    // means Find Next.
    previous->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Find what:"), this), 0, 0);
    layout->addWidget(field_, 0, 1);
    layout->addWidget(next, 0, 2);
    layout->addWidget(matchCase_, 1, 1);
    layout->addWidget(previous, 1, 2);
    layout->addWidget(note_, 2, 0, 1, 3);
    // The note's line keeps its room, so the window does not change size.
    note_->setMinimumHeight(note_->fontMetrics().height());

    connect(next, &QPushButton::clicked, this, &FindWindow::findNext);
    connect(previous, &QPushButton::clicked, this, &FindWindow::findPrevious);
    // These shortcuts work while this window is the active one.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            &FindWindow::findNext);
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this), &QShortcut::activated, this,
            &FindWindow::findPrevious);
}

QString FindWindow::query() const {
    return field_->text();
}

bool FindWindow::matchCase() const {
    return matchCase_->isChecked();
}

// Brings the window up even if it is already open behind another. The old query is selected last,
// so that typing replaces it and Enter repeats it.
void FindWindow::showForQuery() {
    show();
    raise();
    activateWindow();
    field_->setFocus();
    field_->selectAll();
}

void FindWindow::setNote(const QString& note) {
    note_->setText(note);
}

QString FindWindow::note() const {
    return note_->text();
}

void FindWindow::findNext() {
    search(true);
}

void FindWindow::findPrevious() {
    search(false);
}

// With no query there is nothing to look for, so the window opens to ask for one. F3 pressed
// before any search thus leads here instead of calling search_ with empty text.
void FindWindow::search(bool forward) {
    if (query().isEmpty()) {
        showForQuery();
        return;
    }
    search_(query(), matchCase(), forward);
}
