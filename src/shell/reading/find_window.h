// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

// The small find window beside the page: a field for the query, "Match
// Case", Find Next and Find Previous (also F3, Shift+F3 and Enter in the
// field), and a line that says how the last search went. It never blocks
// the page; Escape closes it.
class FindWindow : public QDialog {
    Q_OBJECT

public:
    // Runs a search of the query, forward or back.
    using Search = std::function<void(const QString& query, bool matchCase, bool forward)>;

    FindWindow(QWidget* parent, Search search);

    QString query() const;
    bool matchCase() const;
    // Shows the window with its query selected, ready for typing.
    void showForQuery();
    // "Not found", "Continued from the top", or nothing.
    void setNote(const QString& note);
    QString note() const;

    // Searches again as the buttons do.
    void findNext();
    void findPrevious();

private:
    void search(bool forward);

    Search search_;
    QLineEdit* field_;
    QCheckBox* matchCase_;
    QLabel* note_;
};
