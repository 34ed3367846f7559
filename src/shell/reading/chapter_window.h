// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCache>
#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The chapter list beside the page (Ctrl+T): volumes and their chapters as a
// tree, each title an image drawn from the glyph files as the page draws it,
// so that it reads without a Chinese font; a title is drawn when its row is
// painted, and the last few hundred drawn are kept, so that a list of any
// length opens at once and holds little. The chapter being read is
// selected and follows the page; Enter, a click or a double click goes to a
// chapter; typing filters by title; a chapter with an oddity is marked, its
// tooltip saying which. Above the list: what was found, and every rule that
// found chapters with "Custom Pattern..." to choose another. It never blocks
// the page.
class ChapterWindow : public QDialog {
    Q_OBJECT

public:
    struct Entry {
        std::int64_t offset = 0;
        int level = 2;
        QString title;    // for the filter
        QString oddities; // empty, or what the mark's tooltip says
    };
    struct Callbacks {
        std::function<void(std::int64_t offset)> goTo;
        // A rule of the list chosen (its index), or Custom Pattern...
        // (CustomRule) or Volume Pattern... (VolumeRule).
        std::function<void(int rule)> chooseRule;
        // The title of entry `index` as drawn.
        std::function<QImage(int index)> drawTitle;
        // Which entries' titles, as they are drawn, hold `text`; unset,
        // the titles as written are searched.
        std::function<std::vector<bool>(const QString& text)> titlesHolding;
    };

    static constexpr int CustomRule = -1;
    static constexpr int VolumeRule = -2;

    ChapterWindow(QWidget* parent, Callbacks callbacks);

    // Shows `entries` found by rule `chosen` of `rules` (each rule's label:
    // "第N章 (120 chapters, 2 with oddities)"), under `summary`.
    void show(const QString& summary, const QStringList& rules, int chosen,
              const std::vector<Entry>& entries);
    // Selects the chapter at `index` of the entries (-1: none).
    void follow(int index);

    QTreeWidget& tree() const { return *tree_; }
    QLineEdit& filter() const { return *filter_; }
    QComboBox& rules() const { return *rules_; }
    QLabel& summary() const { return *summary_; }
    // The tree's item of entry `index`.
    QTreeWidgetItem* itemOf(int index) const;
    // The title of entry `index` as its row shows it.
    QImage titleImage(int index) const;
    // How many titles were drawn since the list was last shown: those of the
    // rows painted, whatever the list's length.
    int titlesDrawn() const { return titlesDrawn_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilter(const QString& text);
    void activate(QTreeWidgetItem* item);

    Callbacks callbacks_;
    QLabel* summary_;
    QComboBox* rules_;
    QLineEdit* filter_;
    QTreeWidget* tree_;
    std::vector<QTreeWidgetItem*> items_;
    std::vector<Entry> entries_;
    // The titles drawn last, by entry.
    mutable QCache<int, QImage> titles_;
    mutable int titlesDrawn_ = 0;
};
