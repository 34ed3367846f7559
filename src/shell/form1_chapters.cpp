// SPDX-License-Identifier: GPL-3.0-or-later
// The window's chapters: found on first need once a text is shown (so
// never before its first page), from the text as held, listed in the chapter window, and stepped
// through with Alt+Page Down and Alt+Page Up.
#include "dialogs/message_boxes.h"
#include "form1.h"
#include "page/busy_work.h"
#include "page/page_view_widget.h"
#include "reading/line_start_image.h"
#include "text/encoding/chapter_pattern.h"
#include "text/encoding/own_pairs.h"

#include <QInputDialog>
#include <variant>

using namespace tessavue;

namespace {

// Titles are drawn up to this many characters in the list.
constexpr int TitleCharacters = 24;

} // namespace

// Hands out a reference into chapters_, which holds until chapters_ is next reset. The wait stands
// before the check on purpose: when the last part comes, a visible chapter window is refreshed,
// which calls back here with arrival_ already reset and may fill chapters_. The check afterwards
// then finds the list made and does not look for chapters a second time.
const ChapterList& TForm1::chapterList() {
    waitForWholeText();
    if (!chapters_) {
        std::optional<encoding::ChapterPattern> pattern;
        if (!settings_.Reading.ChapterPattern.empty()) {
            auto compiled = encoding::ChapterPattern::compile(settings_.Reading.ChapterPattern);
            // A kept pattern that no longer compiles finds by the automatic rules.
            if (auto* ok = std::get_if<encoding::ChapterPattern>(&compiled)) {
                pattern = std::move(*ok);
            }
        }
        // On the worker thread, as reading and layout are: the busy cursor
        // shows on a text so long that it takes a while.
        ChapterList found;
        RunShowingBusy(
            [&] { found = encoding::DetectChaptersWith(doc_, pattern ? &*pattern : nullptr); });
        // Stored only once the search has returned, so chapters_ holds either a finished list or
        // nothing.
        chapters_ = std::move(found);
        // The rule is an index into the list just replaced, so it goes back to the first
        // candidate.
        chapterRule_ = 0;
    }
    return *chapters_;
}

// The candidate the window and the stepping go by, or null when no rule found chapters. The
// pointer leads into chapters_ and lives as long as that list does.
const ChapterCandidate* TForm1::chaptersInUse() {
    const ChapterList& list = chapterList();
    if (list.empty()) {
        return nullptr;
    }
    // The index is clamped here because chooseChapterRule stores it unchecked: with 3 candidates a
    // rule of 5 gives the last, index 2. The test for an empty list must come first, since the
    // upper bound would otherwise be -1, below the lower one.
    return &list.candidates[static_cast<std::size_t>(
        std::clamp(chapterRule_, 0, static_cast<int>(list.candidates.size()) - 1))];
}

// The byte offset at which the page's top line starts, or -1 when no line is shown.
std::int64_t TForm1::topOffset() const {
    const std::int32_t top = page_->topLine();
    if (top <= 0 || doc_.LineCount() <= 0) {
        return -1;
    }
    return doc_.LineTable.at(std::min(top, doc_.LineCount()) - 1);
}

// The oddities are bits that can be set together, so each is tested by itself and adds its own
// line; a chapter with none gives an empty string.
QString TForm1::oddityText(const Chapter& chapter) const {
    QStringList said;
    if ((chapter.oddities & OddSkip) != 0) {
        said << tr("The number skips: %1 follows %2").arg(chapter.number).arg(chapter.previous);
    }
    if ((chapter.oddities & OddRepeat) != 0) {
        said << tr("The number repeats: %1 follows %2").arg(chapter.number).arg(chapter.previous);
    }
    if ((chapter.oddities & OddLong) != 0) {
        said << tr("More than 100,000 characters: a heading is probably missed");
    }
    if ((chapter.oddities & OddShort) != 0) {
        said << tr("Fewer than 50 characters: probably not a chapter");
    }
    return said.join(QLatin1Char('\n'));
}

// Both callbacks go through run(), as the window's other commands do.
void TForm1::showChapters() {
    if (doc_.LineCount() <= 0) {
        return;
    }
    if (chapterWindow_ == nullptr) {
        ChapterWindow::Callbacks callbacks;
        callbacks.goTo = [this](std::int64_t offset) {
            run([this, offset] { goToOffset(offset); });
        };
        callbacks.chooseRule = [this](int rule) { run([this, rule] { chooseChapterRule(rule); }); };
        chapterWindow_ = new ChapterWindow(this, std::move(callbacks));
        // Connected where the window is made, and so once only: connecting at every showing would
        // have each move of the page followed several times over.
        connect(page_, &PageView::topLineChanged, this, [this] { followChapter(); });
    }
    fillChapterWindow();
}

// Gives the window all the rules to choose from, but the chapters of the rule in use alone.
// chapterList() comes first, so the later call through chaptersInUse() finds the list ready and
// the reference stays good.
void TForm1::fillChapterWindow() {
    const ChapterList& list = chapterList();
    QStringList rules;
    for (const ChapterCandidate& candidate : list.candidates) {
        rules.append(tr("%1 (%2 chapters, %3 with oddities)")
                         .arg(QString::fromStdString(candidate.rule))
                         .arg(candidate.chapters.size())
                         .arg(candidate.oddities));
    }
    std::vector<ChapterWindow::Entry> entries;
    QString summary = tr("No chapters found");
    if (const ChapterCandidate* used = chaptersInUse()) {
        summary = tr("%1 chapters by the rule %2, %3 with oddities")
                      .arg(used->chapters.size())
                      .arg(QString::fromStdString(used->rule))
                      .arg(used->oddities);
        for (const Chapter& chapter : used->chapters) {
            // titleEnd is the byte after the title: a title from 40 to 52 is the 12 bytes starting
            // at 40.
            const std::string_view title = doc_.textShown().substr(
                static_cast<std::size_t>(chapter.titleBegin),
                static_cast<std::size_t>(chapter.titleEnd - chapter.titleBegin));
            entries.push_back(
                {chapter.offset, chapter.level,
                 QString::fromStdString(encoding::Utf8OfText(doc_, title)),
                 TextRunImage(doc_, chapter.titleBegin, chapter.titleEnd, TitleCharacters,
                              glyphsToDraw(), settings_.ForeColour, settings_.BackColour),
                 oddityText(chapter)});
        }
    }
    // With no candidates there is no rule to mark, which -1 says.
    chapterWindow_->show(summary, rules, list.empty() ? -1 : chapterRule_, entries);
    // Comes after show(), because followChapter does nothing while the window is not visible.
    followChapter();
}

// Without the look at arrival_, filling the window would wait in chapterList() for the last part.
// takeArrivedParts calls this again after it has reset arrival_.
void TForm1::refreshChapters() {
    // A text still coming is listed once it has come whole.
    if (chapterWindow_ != nullptr && chapterWindow_->isVisible() && !arrival_) {
        fillChapterWindow();
    }
}

// Called at each move of the top line, so it must not start a wait for a text still coming, nor
// look for chapters that no visible window lists.
void TForm1::followChapter() {
    if (chapterWindow_ == nullptr || !chapterWindow_->isVisible() || arrival_) {
        return;
    }
    const ChapterCandidate* used = chaptersInUse();
    chapterWindow_->follow(used ? ChapterAt(used->chapters, topOffset()) : -1);
}

// With chapters at 100, 500 and 900 and the page at 700, a step forward goes to 900 and a step
// back to 500, the heading of the chapter being read. From 500 itself a step back goes to 100.
// Past either end the page stays where it is.
void TForm1::stepChapter(bool forward) {
    const ChapterCandidate* used = doc_.LineCount() > 0 ? chaptersInUse() : nullptr;
    if (used == nullptr) {
        return;
    }
    // Read after chaptersInUse(), whose wait may take in a part that replaces the text and so
    // changes the offsets.
    const std::int64_t top = topOffset();
    const int at = ChapterAt(used->chapters, top);
    int next = at + 1;
    if (!forward) {
        // Inside a chapter, its own heading is the one before.
        next = at >= 0 && used->chapters[static_cast<std::size_t>(at)].offset < top ? at : at - 1;
    }
    if (next < 0 || next >= static_cast<int>(used->chapters.size())) {
        return;
    }
    goToOffset(used->chapters[static_cast<std::size_t>(next)].offset);
}

// A negative rule asks for a pattern of the reader's own; any other is an index into the
// candidates.
void TForm1::chooseChapterRule(int rule) {
    if (rule < 0) {
        askChapterPattern();
        return;
    }
    chapterRule_ = rule;
    refreshChapters();
}

// A dialog given up and a pattern that fails both leave the settings and the chapters found as
// they were. The refresh on those ways out sets the window back to the rule still in use.
void TForm1::askChapterPattern() {
    bool given = false;
    const QString text = QInputDialog::getText(
        chapterWindow_ != nullptr ? static_cast<QWidget*>(chapterWindow_) : this,
        tr("Custom Pattern"), tr("Regular expression for the heading lines (empty: automatic):"),
        QLineEdit::Normal, QString::fromStdString(settings_.Reading.ChapterPattern), &given);
    if (!given) {
        refreshChapters();
        return;
    }
    const std::string pattern = text.toStdString();
    if (!pattern.empty()) {
        // Compiled here only to tell an error at once; chapterList() compiles the kept text again
        // when it needs it. An empty pattern skips this, as it stands for the automatic rules.
        const auto compiled = encoding::ChapterPattern::compile(pattern);
        if (const auto* error = std::get_if<encoding::PatternError>(&compiled)) {
            ShowError(this, tr("The pattern does not compile: %1 (at offset %2)")
                                .arg(QString::fromStdString(error->message))
                                .arg(error->offset));
            refreshChapters();
            return;
        }
    }
    settings_.Reading.ChapterPattern = pattern;
    settings_.Reading.Dirty = true;
    // Drops what the former pattern found. A visible window has the chapters found again right
    // away; otherwise that is left until a command needs them.
    chapters_.reset();
    refreshChapters();
}
