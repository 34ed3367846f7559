// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/chapter_window.h"

#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A row's entry; its offset, title and oddities are the entry's, told when
// asked rather than held by every row.
constexpr int IndexRole = Qt::UserRole + 1;
// The room of a title drawn, 24 characters and a margin, and how many drawn
// titles are kept: a few screens' worth.
constexpr QSize TitleSize(24 * 16 + 16, 18);
constexpr int TitlesKept = 512;

// Draws a row's title from the window, as the row is painted.
class TitleDelegate : public QStyledItemDelegate {
public:
    TitleDelegate(const ChapterWindow& window, QObject* parent)
        : QStyledItemDelegate(parent), window_(window) {}

    // The base class draws the row's background and selection first, and the title goes over them,
    // at the left and centred in height: a title 16 high in a row 18 high starts 1 below its top.
    // The size is the device independent one, as an image for a dense screen has more pixels than
    // it takes up. Column 1 holds the mark and is plain text.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.column() != 0) {
            return;
        }
        const QImage title = window_.titleImage(index.data(IndexRole).toInt());
        const QRect room = option.rect;
        const int height = static_cast<int>(title.deviceIndependentSize().height());
        painter->drawImage(QPoint(room.left(), room.top() + (room.height() - height) / 2), title);
    }

    // The largest of the fixed room, the title and the text height: a title of 200 by 30 with text
    // 20 high gives 400 by 30. The rows are set to uniform heights, so the tree need not ask this
    // for every row, which would draw every title.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize text = QStyledItemDelegate::sizeHint(option, index);
        if (index.column() != 0) {
            return text;
        }
        // As large as the title drawn, at the page's glyph size.
        const QSize title =
            window_.titleImage(index.data(IndexRole).toInt()).deviceIndependentSize().toSize();
        return TitleSize.expandedTo(title).expandedTo(QSize(0, text.height()));
    }

private:
    const ChapterWindow& window_;
};

} // namespace

// Builds the widgets and their connections; the rows come with show(). A row holds its index into
// entries_, and offset, title and oddities are looked up by it, so entries_, items_ and the drawn
// titles must change together. What needs the text or the page goes out through the callbacks.
ChapterWindow::ChapterWindow(QWidget* parent, Callbacks callbacks)
    : QDialog(parent), callbacks_(std::move(callbacks)), summary_(new QLabel(this)),
      rules_(new QComboBox(this)), filter_(new QLineEdit(this)), tree_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("ChapterWindow"));
    setWindowTitle(tr("Chapters"));
    setModal(false);
    summary_->setObjectName(QStringLiteral("chapterSummary"));
    rules_->setObjectName(QStringLiteral("chapterRules"));
    filter_->setObjectName(QStringLiteral("chapterFilter"));
    filter_->setPlaceholderText(tr("Filter by title"));
    filter_->setClearButtonEnabled(true);
    tree_->setObjectName(QStringLiteral("chapterTree"));
    tree_->setColumnCount(2);
    tree_->setHeaderHidden(true);
    tree_->setUniformRowHeights(true);
    // The view does not own its delegate, so the tree is made its parent.
    tree_->setItemDelegate(new TitleDelegate(*this, tree_));
    // Titles are inserted at the default cost of 1, which makes this a count of images, not of
    // bytes.
    titles_.setMaxCost(TitlesKept);
    // Otherwise the narrow column of the marks would be stretched too, rather than leave the width
    // to the titles.
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tree_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Keys arrive at the tree, but tooltips at its viewport, so both are watched; the filter is
    // watched for Enter.
    tree_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);
    filter_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(rules_);
    layout->addWidget(filter_);
    layout->addWidget(tree_);
    resize(520, 480);
    connect(tree_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { activate(item); });
    // A double click can call goTo more than once, with the same offset.
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { activate(item); });
    connect(filter_, &QLineEdit::textChanged, this, &ChapterWindow::applyFilter);
    // activated comes from the user's choice and not from setCurrentIndex, so filling the box in
    // show() chooses nothing. The last two rows are the patterns, in the order show() adds them:
    // with 3 rules, rows 0 to 2 are rules, 3 is VolumeRule and 4 is CustomRule.
    connect(rules_, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        if (callbacks_.chooseRule) {
            const int last = rules_->count() - 1;
            callbacks_.chooseRule(row == last ? CustomRule : row == last - 1 ? VolumeRule : row);
        }
    });
}

void ChapterWindow::show(const QString& summary, const QStringList& rules, int chosen,
                         const std::vector<Entry>& entries) {
    summary_->setText(summary);
    rules_->clear();
    rules_->addItems(rules);
    rules_->addItem(tr("Volume Pattern..."));
    rules_->addItem(tr("Custom Pattern..."));
    // A negative choice selects the last row, Custom Pattern...
    rules_->setCurrentIndex(chosen < 0 ? rules_->count() - 1 : chosen);
    entries_ = entries;
    // The drawn titles are kept by index, and the same index now means another entry.
    titles_.clear();
    titlesDrawn_ = 0;
    // Clearing the tree deletes its items, so the pointers in items_ go with them.
    tree_->clear();
    items_.clear();
    items_.reserve(entries_.size());
    // Made apart from the tree and handed to it at once: a list of any length
    // is one change of the tree, not one for each row.
    QList<QTreeWidgetItem*> tops;
    QTreeWidgetItem* volume = nullptr;
    QList<QTreeWidgetItem*> chapters;
    // Hands the chapters gathered so far to their volume; it must run before volume changes and
    // once more after the loop for the last one.
    const auto closeVolume = [&] {
        if (volume != nullptr && !chapters.isEmpty()) {
            volume->addChildren(chapters);
        }
        chapters.clear();
    };
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        auto* item = new QTreeWidgetItem();
        // Levels 1, 2, 2, 1, 2 give two top rows with 2 and 1 chapters. A chapter before the first
        // volume has no parent and becomes a top row itself.
        if (entry.level == 2 && volume != nullptr) {
            chapters.append(item);
        } else {
            if (entry.level == 1) {
                closeVolume();
                volume = item;
            }
            tops.append(item);
        }
        item->setData(0, IndexRole, static_cast<int>(i));
        if (!entry.oddities.isEmpty()) {
            item->setText(1, QStringLiteral("!"));
        }
        items_.push_back(item);
    }
    closeVolume();
    tree_->addTopLevelItems(tops);
    tree_->expandAll();
    // Text still in the filter from before holds for the new rows too.
    applyFilter(filter_->text());
    QDialog::show();
    raise();
}

// Draws a title when it is first asked for and keeps it in the cache, which is why both the cache
// and the count are mutable. An index out of range, or no drawTitle, gives a null image.
QImage ChapterWindow::titleImage(int index) const {
    if (const QImage* drawn = titles_.object(index)) {
        return *drawn;
    }
    if (index < 0 || index >= static_cast<int>(entries_.size()) || !callbacks_.drawTitle) {
        return {};
    }
    ++titlesDrawn_;
    auto* drawn = new QImage(callbacks_.drawTitle(index));
    // Copied before the insert: the cache then owns the drawn image and may delete it. The copy
    // shares its pixels, so it costs little.
    const QImage title = *drawn;
    titles_.insert(index, drawn);
    return title;
}

QTreeWidgetItem* ChapterWindow::itemOf(int index) const {
    return index >= 0 && index < static_cast<int>(items_.size()) ? items_[index] : nullptr;
}

void ChapterWindow::follow(int index) {
    QTreeWidgetItem* item = itemOf(index);
    // The page moved the selection, not the user, so the tree's own signals are held back.
    const QSignalBlocker quiet(tree_);
    if (item == nullptr) {
        tree_->clearSelection();
        return;
    }
    tree_->setCurrentItem(item);
    tree_->scrollToItem(item);
}

// Works in two passes. The first judges each row by its own title, and the second brings back
// volumes, which needs the chapters' state to be settled. A volume whose title alone matches is
// shown without its other chapters.
void ChapterWindow::applyFilter(const QString& text) {
    std::vector<bool> holding;
    if (!text.isEmpty() && callbacks_.titlesHolding) {
        holding = callbacks_.titlesHolding(text);
    }
    // Only the rows that change are told: a list of any length filters fast.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // An answer shorter than the list counts as no match for the rows it leaves out, so an
        // empty one hides them all.
        const bool shown =
            text.isEmpty() ||
            (callbacks_.titlesHolding ? i < holding.size() && holding[i]
                                      : entries_[i].title.contains(text, Qt::CaseInsensitive));
        if (items_[i]->isHidden() == shown) {
            items_[i]->setHidden(!shown);
        }
    }
    // A volume stays while any of its chapters is shown.
    for (QTreeWidgetItem* item : items_) {
        if (!item->isHidden()) {
            continue;
        }
        for (int child = 0; child < item->childCount(); ++child) {
            if (!item->child(child)->isHidden()) {
                item->setHidden(false);
                break;
            }
        }
    }
}

// The offset is passed by value, so goTo may change the list while it runs.
void ChapterWindow::activate(QTreeWidgetItem* item) {
    if (item != nullptr && callbacks_.goTo) {
        callbacks_.goTo(
            entries_[static_cast<std::size_t>(item->data(0, IndexRole).toInt())].offset);
    }
}

bool ChapterWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_->viewport() && event->type() == QEvent::ToolTip) {
        // The title, or on the mark what is odd about the chapter.
        const auto* help = static_cast<QHelpEvent*>(event);
        // The item is the same for the whole row; the index is needed for the column under the
        // pointer.
        const QModelIndex at = tree_->indexAt(help->pos());
        const QTreeWidgetItem* item = tree_->itemAt(help->pos());
        if (item == nullptr) {
            QToolTip::hideText();
            return true;
        }
        const Entry& entry = entries_[static_cast<std::size_t>(item->data(0, IndexRole).toInt())];
        const QString text = at.column() == 1 ? entry.oddities : entry.title;
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), text, tree_->viewport());
        }
        return true;
    }
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Typing in the list filters it.
    if (watched == tree_ && !key->text().isEmpty() && key->text().at(0).isPrint()) {
        filter_->setFocus();
        filter_->insert(key->text());
        return true;
    }
    // Enter in the filter goes to the chapter selected, or the first shown.
    if (watched == filter_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        QTreeWidgetItem* item = tree_->currentItem();
        // The selected row may have been hidden by the filter. items_ is in text order, so a
        // volume kept for its chapters is found before them.
        if (item == nullptr || item->isHidden()) {
            item = nullptr;
            for (QTreeWidgetItem* candidate : items_) {
                if (!candidate->isHidden()) {
                    item = candidate;
                    break;
                }
            }
        }
        activate(item);
        // Eaten, so that the dialog does not take Enter as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
