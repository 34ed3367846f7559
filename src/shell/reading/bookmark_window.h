// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QImage>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;

// The bookmarks window beside the page: the text's bookmarks in text order,
// each with its line number and the first characters of its line as an
// image drawn from the glyph files (so that they read without a Chinese
// font). Enter or a double click goes to one, Delete removes it; a bookmark
// past the end of the text is shown as such and can only be removed. It
// never blocks the page.
class BookmarkWindow : public QDialog {
    Q_OBJECT

public:
    struct Entry {
        std::int64_t offset = 0;
        // The line from 1; 0 for a bookmark past the end of the text.
        std::int32_t line = 0;
        QImage start;
    };
    using Act = std::function<void(std::int64_t offset)>;

    BookmarkWindow(QWidget* parent, Act goTo, Act remove);

    void show(const std::vector<Entry>& entries);
    const std::vector<Entry>& entries() const { return entries_; }
    QListWidget& list() const { return *list_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activate(int row);

    Act goTo_;
    Act remove_;
    QListWidget* list_;
    QLabel* note_;
    std::vector<Entry> entries_;
};
