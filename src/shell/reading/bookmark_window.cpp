// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/bookmark_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QVBoxLayout>

// Lists bookmarks and passes the reader's choice to two callbacks, changing no bookmark itself.
// show() copies the entries and adds one row for each in the same order, so a row number is also
// an index into entries_. Enter and Delete turn the current row back into an entry that way and
// hand its offset to goTo_ or remove_.
BookmarkWindow::BookmarkWindow(QWidget* parent, Act goTo, Act remove)
    : QDialog(parent), goTo_(std::move(goTo)), remove_(std::move(remove)),
      list_(new QListWidget(this)), note_(new QLabel(this)) {
    setObjectName(QStringLiteral("BookmarkWindow"));
    setWindowTitle(tr("Bookmarks"));
    setModal(false);
    list_->setObjectName(QStringLiteral("bookmarkList"));
    list_->setIconSize(QSize(336, 18));
    list_->installEventFilter(this);
    note_->setObjectName(QStringLiteral("bookmarkNote"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(note_);
    resize(520, 360);
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { activate(list_->row(item)); });
}

void BookmarkWindow::show(const std::vector<Entry>& entries) {
    entries_ = entries;
    // Read before clear(), which resets the current row to -1.
    const int row = list_->currentRow();
    list_->clear();
    // Icons as large as the lines drawn, at the page's glyph size.
    QSize icons(336, 18);
    for (const Entry& entry : entries_) {
        // Sizes count in device-independent pixels: an image 1344 wide at ratio 2 asks for 672.
        icons = icons.expandedTo(entry.start.deviceIndependentSize().toSize());
    }
    list_->setIconSize(icons);
    for (const Entry& entry : entries_) {
        auto* item = new QListWidgetItem(
            entry.line > 0 ? tr("Line %1").arg(entry.line)
                           : tr("Past the end of the text (byte %1)").arg(entry.offset),
            list_);
        if (!entry.start.isNull()) {
            item->setIcon(QPixmap::fromImage(entry.start));
        }
    }
    // With row 2 of three removed, two remain and row 1 becomes current. An empty list gives -1,
    // no current row.
    list_->setCurrentRow(std::min(row, list_->count() - 1));
    note_->setText(entries_.empty() ? tr("No bookmarks: Ctrl+B marks the top line")
                                    : tr("Enter goes to a bookmark, Delete removes it"));
    QDialog::show();
    raise();
}

void BookmarkWindow::activate(int row) {
    // An entry whose line is 0 lies past the end of the text, so it cannot be gone to, though
    // Delete still removes it.
    if (row < 0 || row >= static_cast<int>(entries_.size()) || entries_[row].line == 0) {
        return;
    }
    goTo_(entries_[row].offset);
}

bool BookmarkWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = list_->currentRow();
        if (key->key() == Qt::Key_Delete && row >= 0 && row < static_cast<int>(entries_.size())) {
            remove_(entries_[row].offset);
            // Returning true keeps the list from handling the key as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
