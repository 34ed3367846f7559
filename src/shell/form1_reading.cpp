// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window adds for reading beside its menu bar: the encoding
// texts are read in, the line limit, going to a line, the places where
// texts were left, and copying what is selected.
#include "form1.h"
#include "page/busy_work.h"
#include "page/page_view_widget.h"
#include "page/screen_scale.h"
#include "reading/go_to_line.h"
#include "reading/line_start_image.h"
#include "text/characters.h"
#include "text/encoding/text_encoding.h"
#include "text/layout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <filesystem>
#include <system_error>

using namespace tessavue;

// Breaks the text into lines anew, which needs all of it, hence the wait. The limit is set on the
// table before sort_lines fills it.
void TForm1::layOut() {
    waitForWholeText();
    doc_.LineTable.setLimited(lineLimit());
    const std::int16_t width = settings_.NumC_Line;
    RunShowingBusy([this, width] { sort_lines(doc_, width); });
}

// A choice made for this run goes before the kept setting.
bool TForm1::lineLimit() const {
    return runLineLimit_.value_or(settings_.Reading.LineLimit);
}

// Leaves the settings alone, so nothing of it is saved for later runs.
void TForm1::setNoLineLimitForThisRun() {
    runLineLimit_ = false;
}

void TForm1::switchLineLimit() {
    // Turns round the limit in force, not the kept one: with true kept and false for this run, the
    // limit in force is off, so the switch turns it on. It has to be read before runLineLimit_ is
    // reset.
    settings_.Reading.LineLimit = !lineLimit();
    settings_.Reading.Dirty = true;
    runLineLimit_.reset();
    // Also a text that the limit kept from being shown.
    if (doc_.TextSize > 0) {
        layOut();
        disNew();
    }
}

// The key under which places and bookmarks are kept, so one file opened by different relative
// names finds the same entries: "a/../b.txt" opened in /home gives /home/b.txt. The path is tidied
// as text only; links are not followed. When no absolute path can be made, the name serves as it
// is.
std::string TForm1::textPath() const {
    std::error_code unknown;
    const std::filesystem::path absolute = std::filesystem::absolute(doc_.FileName, unknown);
    return unknown ? doc_.FileName : absolute.lexically_normal().string();
}

// Reads the name and the line table of doc_, so it must run before another text takes its place,
// as openInParts does.
void TForm1::keepPosition() {
    const std::int32_t top = page_->topLine();
    if (!settings_.Reading.RememberPosition || top <= 0 || doc_.LineCount() <= 0 ||
        doc_.FileName.empty()) {
        return;
    }
    const std::int32_t line = std::min(top, doc_.LineCount());
    // A byte offset is kept rather than a line number, since line numbers change when the text is
    // laid out to another width.
    settings_.Places.remember(textPath(), doc_.LineTable.at(line - 1));
}

void TForm1::goToOffset(std::int64_t offset) {
    // TextSize grows as parts come: with 1000 bytes here, offset 999 is reached at once and 1000
    // has to wait.
    if (offset >= doc_.TextSize) {
        waitForWholeText();
    }
    goToLine(LineOfByte(doc_, static_cast<std::int32_t>(offset)));
}

void TForm1::goToKeptPosition() {
    if (!settings_.Reading.RememberPosition) {
        return;
    }
    const auto offset = settings_.Places.find(textPath());
    // The wait can make TextSize larger, which is why the same test is made again below it.
    if (offset && *offset >= doc_.TextSize) {
        waitForWholeText();
    }
    // A text that has changed since may now end before it.
    if (!offset || *offset >= doc_.TextSize) {
        return;
    }
    goToOffset(*offset);
}

void TForm1::setZoom(int zoom) {
    zoom = std::clamp(zoom, ReadingSettings::MinZoom, ReadingSettings::MaxZoom);
    // Both are compared, because the page can stand at another zoom than the one kept; only when
    // both agree is there nothing to do.
    if (zoom == settings_.Reading.Zoom && zoom == page_->zoom()) {
        return;
    }
    settings_.Reading.Zoom = zoom;
    settings_.Reading.Dirty = true;
    page_->setZoom(zoom);
    // Must follow the page's own zoom, from which the wanted width is worked out.
    fitWindowToZoom();
}

int TForm1::lineWidth() const {
    // The width before zooming. NumC_Line counts columns, two to a glyph: 80 give 40 glyphs, and
    // an odd 81 also gives 40.
    return LineLeft * 2 + settings_.NumC_Line / 2 * GlyphSize;
}

void TForm1::fitWindowToZoom() {
    // The width a line of the profile's characters takes, zoomed, with the
    // margins and the scroll bar; the window only grows, never past the
    // screen.
    const int wanted = lineWidth() * page_->zoom() + ScrollBarRoom;
    // Measured on the page but added to the window, so whatever the window has beside the page
    // keeps its width: a page of 600 that needs 680 widens the window by 80.
    const int grow = wanted - page_->width();
    if (grow <= 0 || isFullScreen() || isMaximized()) {
        return;
    }
    resize(width() + grow, height());
    if (const QScreen* screen = this->screen()) {
        FitOnScreen(*this, screen->availableGeometry());
    }
}

void TForm1::switchFullScreen() {
    if (isFullScreen()) {
        leaveFullScreen();
        return;
    }
    // Taken before the change, so that a maximized window comes back maximized.
    windowedState_ = windowState();
    menuBar()->hide();
    page_->setAlone(true, lineWidth());
    showFullScreen();
}

// Does nothing outside full screen, where windowedState_ may be unset or out of date.
void TForm1::leaveFullScreen() {
    if (!isFullScreen()) {
        return;
    }
    page_->setAlone(false, 0);
    menuBar()->show();
    setWindowState(windowedState_);
}

void TForm1::openRecent(const std::string& path) {
    std::error_code unknown;
    // The place is forgotten only when the file is known to be gone. A check that itself fails, as
    // in a folder that may not be read, keeps it. The open is tried either way.
    if (!std::filesystem::exists(path, unknown) && !unknown) {
        settings_.Places.forget(path);
    }
    openNamedFile(path);
}

void TForm1::addBookmark() {
    const std::int32_t top = page_->topLine();
    if (top <= 0 || doc_.LineCount() <= 0 || doc_.FileName.empty()) {
        return;
    }
    settings_.Marks.add(textPath(), doc_.LineTable.at(std::min(top, doc_.LineCount()) - 1));
    refreshBookmarks();
}

std::vector<BookmarkWindow::Entry> TForm1::bookmarkEntries() const {
    std::vector<BookmarkWindow::Entry> entries;
    if (doc_.LineCount() <= 0 || doc_.FileName.empty()) {
        return entries;
    }
    for (const std::int64_t offset : settings_.Marks.of(textPath())) {
        BookmarkWindow::Entry entry{offset, 0, {}};
        // A text that has become shorter may end before it.
        if (offset < doc_.TextSize) {
            entry.line = LineOfByte(doc_, static_cast<std::int32_t>(offset));
            entry.start = LineStartImage(doc_, entry.line, glyphsToDraw(), settings_.ForeColour,
                                         settings_.BackColour);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void TForm1::showBookmarks() {
    if (bookmarkWindow_ == nullptr) {
        bookmarkWindow_ = new BookmarkWindow(
            this, [this](std::int64_t offset) { run([this, offset] { goToOffset(offset); }); },
            [this](std::int64_t offset) {
                run([this, offset] {
                    // Removed under the same key that addBookmark used, then the list is shown
                    // again without it.
                    settings_.Marks.remove(textPath(), offset);
                    refreshBookmarks();
                });
            });
    }
    bookmarkWindow_->show(bookmarkEntries());
}

void TForm1::refreshBookmarks() {
    if (bookmarkWindow_ != nullptr && bookmarkWindow_->isVisible()) {
        bookmarkWindow_->show(bookmarkEntries());
    }
}

// Places already kept stay; switched off, keepPosition and goToKeptPosition merely pass them by.
void TForm1::switchRememberPosition() {
    settings_.Reading.RememberPosition = !settings_.Reading.RememberPosition;
    settings_.Reading.Dirty = true;
}

void TForm1::askGoToLine() {
    // The dialog offers every line of the text.
    waitForWholeText();
    if (page_->topLine() <= 0 || doc_.LineCount() <= 0) {
        return;
    }
    if (const auto line = AskLine(this, page_->topLine(), doc_.LineCount())) {
        goToLine(*line);
    }
}

// Waits only for a line beyond those that have come, so a near line is shown at once.
void TForm1::goToLine(std::int64_t line) {
    if (line > doc_.LineCount()) {
        waitForWholeText();
    }
    page_->scrollTo(line);
}

void TForm1::setEncodingForThisRun(encoding::Encoding chosen) {
    runEncoding_ = chosen;
}

encoding::Encoding TForm1::currentEncoding() const {
    return runEncoding_.value_or(settings_.Reading.Encoding);
}

// A lasting choice ends the one for this run. The text is converted even when the kept encoding
// does not change, since it may have been read in the run's own.
void TForm1::chooseEncoding(encoding::Encoding chosen) {
    runEncoding_.reset();
    if (settings_.Reading.Encoding != chosen) {
        settings_.Reading.Encoding = chosen;
        settings_.Reading.Dirty = true;
    }
    // With no text shown, the choice just counts for the next one opened.
    if (page_->topLine() <= 0 || doc_.FileName.empty()) {
        return;
    }
    waitForWholeText();
    // The bytes already read, converted anew: the file is not read again.
    // The text shown stays until the new one is ready.
    Document next;
    next.takeBytesAsReadOf(doc_);
    encoding::TextEncoding how;
    RunShowingBusy([&] { how = encoding::ConvertText(next, chosen); });
    // next is built apart from doc_ and handed over only when the conversion is done.
    showText(std::move(next), how);
}

// Without a selection the clipboard keeps what it holds.
void TForm1::copySelection() {
    if (page_->selection()) {
        QGuiApplication::clipboard()->setText(page_->selectedText(), QClipboard::Clipboard);
    }
}
