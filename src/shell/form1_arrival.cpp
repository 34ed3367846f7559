// SPDX-License-Identifier: GPL-3.0-or-later
// A text without the line limit opened in parts: its first page shown as
// soon as it has come, the rest added as it comes, and the commands that
// need the whole text waiting for it.
#include "dialogs/message_boxes.h"
#include "form1.h"
#include "page/busy_work.h"
#include "page/page_view_widget.h"
#include "page/page_widget.h"
#include "page/text_arrival.h"
#include "text/text_buffer.h"

#include <QFile>
#include <QTimer>
#include <chrono>

using namespace tessavue;

namespace {

// When the rest of a text starts coming if the page has not been painted.
constexpr std::chrono::milliseconds RestAtTheLatest{200};

} // namespace

void TForm1::openInParts(const std::string& path) {
    std::unique_ptr<encoding::TextInParts> parts;
    encoding::ArrivedPart first;
    const encoding::Encoding chosen = currentEncoding();
    const std::int16_t width = settings_.NumC_Line;
    // As for a whole text: a file that cannot be opened leaves the text
    // shown, and the rest of one still coming, as they were.
    RunShowingBusy([&] {
        parts = std::make_unique<encoding::TextInParts>(path, chosen, width);
        first = parts->next();
    });
    arrival_.reset();
    keepPosition();
    doc_ = Document();
    doc_.FileName = path;
    doc_.LineTable.setLimited(false);
    // A line holds a byte at least; room for them all is only taken as the
    // lines come.
    doc_.LineTable.reserve(static_cast<std::size_t>(parts->mostTextSize()));
    const bool whole = first.whole;
    takePart(first);
    prepareGlyphs();
    disNew();
    if (whole) {
        tellCut(parts->report(), textEncoding_);
    } else {
        arrival_ = std::make_unique<TextArrival>(std::move(parts));
        connect(arrival_.get(), &TextArrival::arrived, this,
                [this] { run([this] { takeArrivedParts(); }); });
        // The rest once the first page is on the screen: its threads would
        // slow that page down, contending for the memory it takes. A window
        // that is not painted starts it all the same, a moment later.
        connect(&page_->pageArea(), &PageWidget::painted, arrival_.get(), &TextArrival::start,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        QTimer::singleShot(RestAtTheLatest, arrival_.get(), &TextArrival::start);
    }
    goToKeptPosition();
    refreshBookmarks();
}

bool TForm1::takePart(encoding::ArrivedPart& part) {
    if (part.replaces) {
        doc_.discardLines();
    }
    doc_.TextBuffer = std::move(part.TextBuffer);
    doc_.TextSize = part.TextSize;
    doc_.AsRead = std::move(part.AsRead);
    doc_.AsReadSize = part.AsReadSize;
    const bool ownGrew = part.OwnCharacters != doc_.OwnCharacters;
    doc_.OwnCharacters = std::move(part.OwnCharacters);
    doc_.LineTable.appendRun(part.lines.data(), part.lines.size());
    textEncoding_ = part.how;
    return ownGrew;
}

void TForm1::takeArrivedParts() {
    if (!arrival_) {
        return;
    }
    TextArrival::Taken taken = arrival_->take();
    for (encoding::ArrivedPart& part : taken.parts) {
        const std::int64_t top = topOffset();
        const bool replaces = part.replaces;
        const std::string caption = encoding::EncodingCaption(textEncoding_);
        if (takePart(part)) {
            prepareGlyphs();
        }
        if (replaces) {
            // Made again in another encoding: shown afresh, where it was.
            disNew();
            goToOffset(std::min<std::int64_t>(top, doc_.TextSize - 1));
            continue;
        }
        if (encoding::EncodingCaption(textEncoding_) != caption) {
            showCaption();
        }
        page_->linesArrived();
    }
    if (!taken.finished) {
        return;
    }
    const LoadReport report = arrival_->report();
    arrival_.reset();
    if (taken.failure) {
        // Told as any open that fails; the text ends where the reads did.
        refreshChapters();
        std::rethrow_exception(taken.failure);
    }
    tellCut(report, textEncoding_);
    refreshChapters();
}

void TForm1::waitForWholeText() {
    if (arrival_) {
        arrival_->waitForLast();
        takeArrivedParts();
    }
}

void TForm1::tellCut(const LoadReport& report, const encoding::TextEncoding& how) {
    // The memory's shortage in the box of old; a file larger than a text
    // may hold says what that is.
    if (report.overLimit) {
        ShowPlain(this, QString::fromStdString(overLimitMessage(LargestTextSize)));
    } else if (report.cut) {
        ShowPlain(this, QString::fromStdString(shortageMessage(report.TextSize)));
    }
    if (how.cut) {
        ShowPlain(this,
                  QString::fromStdString(overLimitMessage(LargestTextSize, "converted text")));
    }
}
