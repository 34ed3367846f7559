// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/chapters_room.h"

#include "base/run_time_error.h"
#include "dialogs/message_boxes.h"
#include "page/busy_work.h"
#include "page/client_area.h"
#include "reading/chapter_window.h"
#include "reading/line_start_image.h"
#include "text/encoding/chapter_pattern.h"
#include "text/encoding/own_pairs.h"
#include "text/find.h"

#include <QAction>
#include <QInputDialog>
#include <algorithm>
#include <variant>

using namespace tessavue;

namespace {

// Titles are drawn up to this many characters in the list.
constexpr int TitleCharacters = 24;
// A rule that finds more headings than ListedAtMost, and a heading on more
// than one line in TooDense, finds something else than chapters.
constexpr std::size_t ListedAtMost = 1000;
constexpr std::size_t TooDense = 20;

} // namespace

// Sets up the commands and the page's signals. The chapters are found when first needed, by
// chapterList(), and kept in chapters_ with one candidate for each rule, of which rule_ picks the
// one in use. A text shown anew drops that list; a change of colours, glyphs or script leaves it
// and fills the window again, so that titles are drawn anew.
ChaptersRoom::ChaptersRoom(PageView& page, ReadingSettings& reading, QObject* parent)
    : QObject(parent), page_(page), reading_(reading), show_(new QAction(tr("Chapters..."), this)),
      next_(new QAction(tr("Next Chapter"), this)),
      previous_(new QAction(tr("Previous Chapter"), this)) {
    show_->setObjectName(QStringLiteral("chapters"));
    show_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(show_, &QAction::triggered, this, [this] { page_.run([this] { showChapters(); }); });
    next_->setObjectName(QStringLiteral("nextChapter"));
    next_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_PageDown));
    connect(next_, &QAction::triggered, this, [this] { page_.run([this] { stepChapter(true); }); });
    previous_->setObjectName(QStringLiteral("previousChapter"));
    previous_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_PageUp));
    connect(previous_, &QAction::triggered, this,
            [this] { page_.run([this] { stepChapter(false); }); });
    connect(&page_, &PageView::textShown, this, [this] { page_.run([this] { forget(); }); });
    // The titles are drawn in the page's colours and glyphs.
    connect(&page_, &PageView::lookChanged, this, [this] { page_.run([this] { refresh(); }); });
    connect(&page_, &PageView::scriptShown, this, [this] { page_.run([this] { refresh(); }); });
    connect(&page_, &PageView::textWhole, this, [this] { page_.run([this] { refresh(); }); });
}

QList<QAction*> ChaptersRoom::commands() const {
    return {show_, next_, previous_};
}

// The list goes first, so that refresh() finds the chapters again. With no window visible nothing
// is searched until a command needs the chapters.
void ChaptersRoom::forget() {
    chapters_.reset();
    refresh();
}

// An empty pattern and one that does not compile both give nothing, which callers pass on as a
// null pattern. askPattern compiles what was typed itself, as it has to tell the error.
std::optional<encoding::ChapterPattern> ChaptersRoom::compiled(const std::string& pattern) {
    if (pattern.empty()) {
        return std::nullopt;
    }
    auto compiled = encoding::ChapterPattern::compile(pattern);
    if (auto* ok = std::get_if<encoding::ChapterPattern>(&compiled)) {
        return std::move(*ok);
    }
    return std::nullopt;
}

// No value means that a pattern was too costly; a text without chapters gives a list, though an
// empty one. A null pattern leaves the finding to the automatic rules.
std::optional<ChapterList> ChaptersRoom::chaptersBy(const encoding::ChapterPattern* pattern,
                                                    const encoding::ChapterPattern* volumes) {
    // On the worker thread, as reading and layout are: the busy cursor shows
    // on a text so long that it takes a while.
    ChapterList found;
    const Document& doc = page_.document();
    try {
        // The work writes to found and reads the patterns by reference, so this has to return
        // after the work has ended, and an error thrown in it has to come out here to be caught.
        RunShowingBusy([&] { found = encoding::DetectChaptersWith(doc, pattern, volumes); });
    } catch (const encoding::PatternTooCostlyError&) {
        return std::nullopt;
    }
    return found;
}

QString ChaptersRoom::tooCostly() const {
    return tr("The chapter pattern takes too long to match a line: a simpler one will do.");
}

// Finds the chapters once and gives the kept list until forget() or askPattern() replaces it,
// which also ends the life of references into it. The whole text is waited for first, as a search
// of a part would miss the later headings. Since the fallback's result is kept, the error about a
// costly pattern is not shown again at each call.
const ChapterList& ChaptersRoom::chapterList() {
    page_.waitForWholeText();
    if (!chapters_) {
        // A kept pattern that no longer compiles finds by the automatic rules.
        const std::optional<encoding::ChapterPattern> pattern = compiled(reading_.ChapterPattern);
        const std::optional<encoding::ChapterPattern> volumes = compiled(reading_.VolumePattern);
        std::optional<ChapterList> found =
            chaptersBy(pattern ? &*pattern : nullptr, volumes ? &*volumes : nullptr);
        if (!found) {
            // A kept pattern that takes too long finds by the automatic
            // rules, as one that no longer compiles does.
            ShowError(page_.window(), tooCostly());
            // The volume pattern is dropped along with the chapter pattern, since either may have
            // been the costly one.
            found = chaptersBy(nullptr);
        }
        chapters_ = std::move(*found);
        // The rule is an index into the candidates, and the new list has others.
        rule_ = 0;
    }
    return *chapters_;
}

// Null when nothing was found, otherwise a pointer into chapters_, good until that list is
// replaced. The rule is held within the candidates: 4 with three of them gives the last, 2. The
// empty case must be left before that, as the range would then end at -1.
const ChapterCandidate* ChaptersRoom::chaptersInUse() {
    const ChapterList& list = chapterList();
    if (list.empty()) {
        return nullptr;
    }
    return &list.candidates[static_cast<std::size_t>(
        std::clamp(rule_, 0, static_cast<int>(list.candidates.size()) - 1))];
}

// The oddities are bits, so a chapter can have several, told one to a line. A chapter 7 after a
// chapter 5 reads "The number skips: 7 follows 5". With none the text is empty, and by that the
// window leaves out the mark.
QString ChaptersRoom::oddityText(const Chapter& chapter) const {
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

void ChaptersRoom::showChapters() {
    if (page_.document().LineCount() <= 0) {
        return;
    }
    // The connection to topLineChanged is made along with the window, so that opening it again
    // does not add a second one.
    if (window_ == nullptr) {
        ChapterWindow::Callbacks callbacks;
        callbacks.goTo = [this](std::int64_t offset) {
            page_.run([this, offset] { page_.goToOffset(offset); });
        };
        // These two are called directly and not through page_.run, as the window needs their
        // answer at once.
        callbacks.drawTitle = [this](int index) { return drawnTitle(index); };
        callbacks.titlesHolding = [this](const QString& text) { return titlesShowing(text); };
        callbacks.chooseRule = [this](int rule) { page_.run([this, rule] { useRule(rule); }); };
        window_ = new ChapterWindow(page_.window(), std::move(callbacks));
        connect(&page_, &PageView::topLineChanged, this,
                [this] { page_.run([this] { followPage(); }); });
    }
    fillWindow();
}

// Turns the rule in use into the window's rows and summary. The entries are in the order of its
// chapters, one for each, because drawnTitle and titlesShowing are later asked by that same index.
void ChaptersRoom::fillWindow() {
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
    const ChapterCandidate* used = chaptersInUse();
    // The entries stay empty here, but the rules are still listed with their counts, so that
    // another can be chosen.
    if (used != nullptr && tooMany(used->chapters.size())) {
        summary = tr("The rule %1 finds %2 headings: too many to be chapters")
                      .arg(QString::fromStdString(used->rule))
                      .arg(used->chapters.size());
    } else if (used != nullptr) {
        summary = tr("%1 chapters by the rule %2, %3 with oddities")
                      .arg(used->chapters.size())
                      .arg(QString::fromStdString(used->rule))
                      .arg(used->oddities);
        for (const Chapter& chapter : used->chapters) {
            const std::string title = page_.shownUtf8({chapter.titleBegin, chapter.titleEnd});
            entries.push_back({chapter.offset, chapter.level, QString::fromStdString(title),
                               oddityText(chapter)});
        }
    }
    window_->show(summary, rules, list.empty() ? -1 : rule_, entries);
    // Comes after show(), because followPage leaves a window that is not visible alone and the
    // rows it selects from are new.
    followPage();
}

// Answers the window's filter with one value for each chapter. With no list kept the answer is
// empty, and the window hides its rows; chapters_ is tested first so that typing in the filter
// does not start a search of the text.
std::vector<bool> ChaptersRoom::titlesShowing(const QString& text) {
    std::vector<bool> holding;
    const ChapterCandidate* used = chapters_ && !chapters_->empty() ? chaptersInUse() : nullptr;
    if (used == nullptr) {
        return holding;
    }
    // What the list shows, as find finds what the page shows: in the
    // simplified set every title drawn with the same simplified forms, in
    // another script the titles as it writes them.
    page_.waitForScript();
    const QByteArray utf8 = text.toUtf8();
    const SearchedText searched = page_.searchedText();
    const std::vector<std::string> needles = page_.queryNeedles(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    holding.reserve(used->chapters.size());
    for (const Chapter& chapter : used->chapters) {
        // Find's own search, Latin letters of either case alike, each match
        // on a character and within the title.
        holding.push_back(
            std::any_of(needles.begin(), needles.end(), [&](const std::string& needle) {
                // One past the last start from which the needle still fits: a title from 100 to
                // 130 and a needle of 6 bytes give 125, as a match at 124 ends at 130. A needle
                // longer than the title gives a limit at or before the title's begin, which leaves
                // no start.
                const auto lastStart =
                    chapter.titleEnd - static_cast<std::int32_t>(needle.size()) + 1;
                return FindForward(searched, TextSearch{needle, false}, chapter.titleBegin,
                                   lastStart)
                    .has_value();
            }));
    }
    return holding;
}

// Both bounds must be passed: 1,200 headings are too many in 20,000 lines, since 1,200 times 20 is
// 24,000, but not in 30,000 lines. With 1,000 headings or fewer the lines do not matter. The line
// count is held at 0 or more, because a negative one would become huge as an unsigned number.
bool ChaptersRoom::tooMany(std::size_t headings) const {
    // A long text's chapters are many lines each: headings on more than one
    // line in TooDense are lines of another kind.
    const auto lines = static_cast<std::size_t>(std::max(page_.document().LineCount(), 0));
    return headings > ListedAtMost && headings * TooDense > lines;
}

// Called while rows are painted, so it must not start a search: without a kept list it gives a
// null image. That happens when forget() has dropped the list while a text is still arriving, and
// the window still has its former rows.
QImage ChaptersRoom::drawnTitle(int index) {
    const ChapterCandidate* used = chapters_ && !chapters_->empty() ? chaptersInUse() : nullptr;
    if (used == nullptr || index < 0 || index >= static_cast<int>(used->chapters.size())) {
        return {};
    }
    const Chapter& chapter = used->chapters[static_cast<std::size_t>(index)];
    const PageLook& look = page_.look();
    return TextRunImage(page_.document(), chapter.titleBegin, chapter.titleEnd, TitleCharacters,
                        ListGlyphsOf(page_), look.ForeColour, look.BackColour, page_.scriptForm());
}

// Filling the window also shows and raises it, so one that was closed must be left alone here.
void ChaptersRoom::refresh() {
    // A text still coming is listed once it has come whole.
    if (window_ != nullptr && window_->isVisible() && !page_.text().arriving()) {
        fillWindow();
    }
}

void ChaptersRoom::followPage() {
    // chaptersInUse waits for the whole text, so without the test for arriving a mere scroll would
    // block until it had come.
    if (window_ == nullptr || !window_->isVisible() || page_.text().arriving()) {
        return;
    }
    const ChapterCandidate* used = chaptersInUse();
    window_->follow(used ? ChapterAt(used->chapters, page_.topOffset()) : -1);
}

// Goes to a neighbouring heading, with or without the window, and does nothing past either end.
// The chapters are searched for here if no list is kept yet.
void ChaptersRoom::stepChapter(bool forward) {
    const ChapterCandidate* used = page_.document().LineCount() > 0 ? chaptersInUse() : nullptr;
    if (used == nullptr) {
        return;
    }
    const std::int64_t top = page_.topOffset();
    // With headings at 0, 1000 and 2000 and the page at 1500, at is 1: forward goes to 2000, back
    // to 1000. At exactly 1000 back goes to 0. Before the first heading at is -1, so forward gives
    // the first and back gives -2, which ends below.
    const int at = ChapterAt(used->chapters, top);
    int next = at + 1;
    if (!forward) {
        // Inside a chapter, its own heading is the one before.
        next = at >= 0 && used->chapters[static_cast<std::size_t>(at)].offset < top ? at : at - 1;
    }
    if (next < 0 || next >= static_cast<int>(used->chapters.size())) {
        return;
    }
    page_.goToOffset(used->chapters[static_cast<std::size_t>(next)].offset);
}

// The two patterns have negative numbers and so cannot be mistaken for a row. A plain rule needs
// no new search, as the kept list already holds the chapters of each candidate.
void ChaptersRoom::useRule(int rule) {
    if (rule == ChapterWindow::CustomRule) {
        askPattern(false);
        return;
    }
    if (rule == ChapterWindow::VolumeRule) {
        askPattern(true);
        return;
    }
    rule_ = rule;
    refresh();
}

// Asks for one of the two patterns, tries it and keeps it if it works. The ways out all go through
// refresh(): the rules box already stands on the pattern's row, and filling the window again puts
// it back on the rule in use.
void ChaptersRoom::askPattern(bool forVolumes) {
    std::string& kept = forVolumes ? reading_.VolumePattern : reading_.ChapterPattern;
    bool given = false;
    QWidget* parent = window_ != nullptr ? static_cast<QWidget*>(window_) : page_.window();
    const QString text = QInputDialog::getText(
        parent, forVolumes ? tr("Volume Pattern") : tr("Custom Pattern"),
        forVolumes ? tr("Regular expression for the volume lines of the custom pattern (empty: "
                        "none):")
                   : tr("Regular expression for the heading lines (empty: automatic):"),
        QLineEdit::Normal, QString::fromStdString(kept), &given);
    // Cancelled, which is not the same as an empty text accepted: that one goes on and clears the
    // kept pattern.
    if (!given) {
        refresh();
        return;
    }
    const std::string pattern = text.toStdString();
    if (pattern.find_first_of("\r\n") != std::string::npos) {
        // A heading is one line; kept, a line break would end the profile's
        // line.
        ShowError(page_.window(), tr("A pattern is one line: it may not hold a line break."));
        refresh();
        return;
    }
    std::optional<encoding::ChapterPattern> typed;
    // An empty pattern leaves typed without a value, which becomes a null pattern below.
    if (!pattern.empty()) {
        auto compiled = encoding::ChapterPattern::compile(pattern);
        if (const auto* error = std::get_if<encoding::PatternError>(&compiled)) {
            ShowError(page_.window(), tr("The pattern does not compile: %1 (at offset %2)")
                                          .arg(QString::fromStdString(error->message))
                                          .arg(error->offset));
            refresh();
            return;
        }
        typed = std::get<encoding::ChapterPattern>(std::move(compiled));
    }
    // Tried on the text, with the other pattern kept, before it is kept.
    const std::optional<encoding::ChapterPattern> other =
        compiled(forVolumes ? reading_.ChapterPattern : reading_.VolumePattern);
    // The typed pattern takes the place it was asked for and the kept one the other: for volumes,
    // typed goes to volumes and the kept chapter pattern to chapters.
    const encoding::ChapterPattern* chapters =
        forVolumes ? (other ? &*other : nullptr) : (typed ? &*typed : nullptr);
    const encoding::ChapterPattern* volumes =
        forVolumes ? (typed ? &*typed : nullptr) : (other ? &*other : nullptr);
    // chaptersBy is called here without chapterList, so the wait for the whole text has to be made
    // here as well.
    page_.waitForWholeText();
    std::optional<ChapterList> found = chaptersBy(chapters, volumes);
    if (!found) {
        ShowError(page_.window(), tooCostly());
        refresh();
        return;
    }
    // Written to the settings after the last way to fail, so a pattern refused above leaves the
    // kept one and the list as they were.
    kept = pattern;
    reading_.Dirty = true;
    // The list from the trial becomes the kept one, so that refresh() does not search the text a
    // second time.
    chapters_ = std::move(found);
    rule_ = 0;
    refresh();
}
