// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile/settings.h"
#include "text/chapters.h"
#include "text/encoding/chapter_pattern.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

class ChapterWindow;
class PageView;
class QAction;

// Chapters: "Chapters..." (Ctrl+T) lists the volumes and chapters of the
// text shown, found on first need (so never before its first page) from the
// text as held, by the best of the automatic rules or the reader's own
// pattern ([Reading] ChapterPattern); "Next Chapter" (Alt+Page Down) and
// "Previous Chapter" (Alt+Page Up) step through them. The list follows the
// page.
class ChaptersRoom : public QObject {
    Q_OBJECT

public:
    ChaptersRoom(PageView& page, tessavue::ReadingSettings& reading, QObject* parent = nullptr);

    QList<QAction*> commands() const;
    ChapterWindow* chapterWindow() const { return window_; }

    void showChapters();
    void stepChapter(bool forward);

private:
    const tessavue::ChapterList& chapterList();
    // The text's chapters by `pattern`, or the automatic rules; none when
    // the pattern takes too long on a line.
    std::optional<tessavue::ChapterList>
    chaptersBy(const tessavue::encoding::ChapterPattern* pattern,
               const tessavue::encoding::ChapterPattern* volumes = nullptr);
    // A kept pattern compiled; none when empty or when it no longer
    // compiles.
    static std::optional<tessavue::encoding::ChapterPattern> compiled(const std::string& pattern);
    QString tooCostly() const;
    // The title of chapter `index` of the rule in use, drawn as the page
    // draws it.
    QImage drawnTitle(int index);
    // Which chapters' titles, as the list draws them, hold `text`.
    std::vector<bool> titlesShowing(const QString& text);
    // Whether so many headings are too many to be chapters.
    bool tooMany(std::size_t headings) const;
    const tessavue::ChapterCandidate* chaptersInUse();
    void fillWindow();
    // The window, while it is shown and the text is whole, lists what the
    // text's chapters are now.
    void refresh();
    void followPage();
    // A rule of the window's list chosen, or the reader's own pattern for
    // chapters or for their volumes.
    void useRule(int rule);
    void askPattern(bool forVolumes);
    QString oddityText(const tessavue::Chapter& chapter) const;
    // The text shown changed: its chapters are found again on next need.
    void forget();

    PageView& page_;
    tessavue::ReadingSettings& reading_;
    QAction* show_;
    QAction* next_;
    QAction* previous_;
    ChapterWindow* window_ = nullptr;
    // The text's chapters, found on first need; gone with the text.
    std::optional<tessavue::ChapterList> chapters_;
    int rule_ = 0;
};
