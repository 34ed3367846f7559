// SPDX-License-Identifier: GPL-3.0-or-later
// A text without the line limit opened in parts: its first page shown as
// soon as it has come, the rest added as it comes, and the commands that
// need the whole text waiting for it.
#include "dialogs/cut_text_box.h"
#include "page/client_area.h"
#include "page/page_widget.h"
#include "page/text_arrival.h"

#include <QTimer>
#include <algorithm>
#include <chrono>

using namespace tessavue;

namespace {

// When the rest of a text starts coming if the page has not been painted.
constexpr std::chrono::milliseconds RestAtTheLatest{200};

} // namespace

void PageView::showInParts(const std::string& path, std::unique_ptr<encoding::TextInParts> parts,
                           encoding::ArrivedPart first) {
    emit textLeaving();
    const std::optional<LoadReport> whole =
        text_.beginParts(path, std::move(parts), std::move(first));
    glyphs_.prepareFor(document(), look_.FontSimp);
    disNew();
    if (whole) {
        TellCut(window(), *whole, text_.encoding());
    } else {
        TextArrival* arrival = text_.arrival();
        connect(arrival, &TextArrival::arrived, this,
                [this] { run([this] { takeArrivedParts(); }); });
        // The rest once the first page is on the screen: its threads would
        // slow that page down, contending for the memory it takes. A page
        // that is not painted starts it all the same, a moment later.
        connect(page_, &PageWidget::painted, arrival, &TextArrival::start,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        QTimer::singleShot(RestAtTheLatest, arrival, &TextArrival::start);
    }
    emit textOpened();
}

void PageView::takeArrivedParts() {
    TextArrival* arrival = text_.arrival();
    if (arrival == nullptr) {
        return;
    }
    TextArrival::Taken taken = arrival->take();
    for (encoding::ArrivedPart& part : taken.parts) {
        const std::int64_t top = topOffset();
        const ShownText::Joined joined = text_.join(part);
        if (joined.ownGrew) {
            glyphs_.prepareFor(document(), look_.FontSimp);
        }
        if (joined.remade) {
            // Made again in another encoding: shown afresh, where it was.
            disNew();
            goToOffset(std::min<std::int64_t>(top, document().TextSize - 1));
            continue;
        }
        if (joined.captionChanged) {
            emit captionChanged();
        }
        linesArrived();
    }
    if (!taken.finished) {
        return;
    }
    const LoadReport report = text_.endArrival();
    if (taken.failure) {
        // Told as any open that fails; the text ends where the reads did.
        emit textWhole();
        std::rethrow_exception(taken.failure);
    }
    TellCut(window(), report, text_.encoding());
    emit textWhole();
}

void PageView::waitForWholeText() {
    if (TextArrival* arrival = text_.arrival()) {
        arrival->waitForLast();
        takeArrivedParts();
    }
}
