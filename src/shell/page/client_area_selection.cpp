// SPDX-License-Identifier: GPL-3.0-or-later
// The page's selection: the mouse selects characters of the page (a drag,
// past the page's edge scrolling on, or Shift+click), Ctrl+A the whole text,
// Escape nothing.
#include "page/client_area.h"
#include "page/page_widget.h"
#include "qt_surface/image_surface.h"
#include "render/page_hit.h"
#include "text/characters.h"
#include "text/encoding/own_pairs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

using namespace tessavue;

namespace {

// How often a drag past the page's top or bottom moves it one line.
constexpr int DragScrollMilliseconds = 50;

} // namespace

// Both ends are stored as the first byte of a character, in either order, and both characters
// belong to the selection. The result is half-open: anchor 10 and end 4, with a two-byte character
// at 10, give 4 to 12. A single end or an empty text gives no range.
std::optional<ByteRange> PageView::selection() const {
    if (!selectionAnchor_ || !selectionEnd_ || document().TextSize <= 0) {
        return std::nullopt;
    }
    const std::int32_t first = std::min(*selectionAnchor_, *selectionEnd_);
    const std::int32_t last = std::max(*selectionAnchor_, *selectionEnd_);
    return ByteRange{first, last + CharLength(document(), last)};
}

void PageView::setSelection(std::optional<std::int32_t> anchor, std::optional<std::int32_t> end) {
    // Read before the ends are replaced, so that the signal tells of a selection appearing or
    // going, not of one that merely grows. The repaint is asked for either way.
    const bool was = selection().has_value();
    selectionAnchor_ = anchor;
    selectionEnd_ = end;
    invalidate();
    const bool is = selection().has_value();
    if (was != is) {
        emit selectionChanged(is);
    }
}

std::optional<std::int32_t> PageView::charAt(QPoint point) const {
    const PageGeometry page{look_.LineGap, surface_->charSize().width()};
    // A point of the zoomed page lies on the page pixel it shows.
    return CharAtPoint(document(), view_, page, point.x() / zoom_, point.y() / zoom_);
}

// Returns true when the event was used here. A press notes the character, a move far enough turns
// the press into a drag, and the release ends it; pressedAt_ being set is what links the three.
bool PageView::pageMouseEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() != Qt::LeftButton) {
            return false;
        }
        emit readerMoved();
        if (const auto pos = charAt(point)) {
            // Extends from the anchor already there. pressedAt_ is not set on this path, so the
            // release that follows does not count as a plain click and clear the new selection.
            if ((event->modifiers() & Qt::ShiftModifier) && selectionAnchor_) {
                selectTo(*pos);
                offerSelection();
                return true;
            }
            pressedAt_ = pos;
            pressPoint_ = point;
            dragged_ = false;
        }
        return true;
    case QEvent::MouseMove:
        if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) {
            return false;
        }
        dragPoint_ = point;
        // A hand's tremble is not a drag: a move of one pixel on the same character is ignored.
        // One pixel to the right and one down make 2 and start the drag, and so does a single
        // pixel that reaches another character.
        if (!dragged_ && (point - pressPoint_).manhattanLength() < 2 &&
            charAt(point) == pressedAt_) {
            return true;
        }
        if (!dragged_) {
            dragged_ = true;
            // The anchor moves only now, so a bare press leaves the earlier selection standing
            // until the release.
            selectionAnchor_ = pressedAt_;
        }
        if (const auto pos = charAt(point)) {
            selectTo(*pos);
        }
        dragScroll();
        return true;
    case QEvent::MouseButtonRelease:
        if (event->button() != Qt::LeftButton || !pressedAt_) {
            return false;
        }
        // Must come before endDrag(), which resets dragged_.
        if (!dragged_) {
            // A click without a drag clears the selection.
            clearSelection();
        }
        endDrag();
        return true;
    default:
        return false;
    }
}

void PageView::selectTo(std::int32_t pos) {
    // Without an anchor the position serves as both ends, which selects that one character.
    setSelection(selectionAnchor_ ? selectionAnchor_ : pos, pos);
}

void PageView::endDrag() {
    if (dragScroll_ != nullptr) {
        dragScroll_->stop();
    }
    // The finished selection is offered once here, not at each move. The test needs both fields as
    // the drag left them, so they are reset after it.
    if (pressedAt_ && dragged_) {
        offerSelection();
    }
    pressedAt_.reset();
    dragged_ = false;
}

void PageView::dragScroll() {
    const bool outside = dragPoint_.y() < 0 || dragPoint_.y() >= pageArea().height();
    if (!outside) {
        if (dragScroll_ != nullptr) {
            dragScroll_->stop();
        }
        return;
    }
    if (dragScroll_ == nullptr) {
        dragScroll_ = new QTimer(this);
        dragScroll_->setInterval(DragScrollMilliseconds);
        connect(dragScroll_, &QTimer::timeout, this, [this] { run([this] { dragScrollStep(); }); });
    }
    // Starting a running QTimer restarts its interval. Moves coming faster than the interval would
    // then put off the scrolling for as long as the mouse moved.
    if (!dragScroll_->isActive()) {
        dragScroll_->start();
    }
}

void PageView::dragScrollStep() {
    if (!pressedAt_ || !dragged_) {
        dragScroll_->stop();
        return;
    }
    // Scrolls first and then looks up the same point again: other text now lies under it, so the
    // selection grows even while the mouse is held still.
    scrollBy(dragPoint_.y() < 0 ? QAbstractSlider::SliderSingleStepSub
                                : QAbstractSlider::SliderSingleStepAdd);
    if (const auto pos = charAt(dragPoint_)) {
        selectTo(*pos);
    }
}

void PageView::selectAll() {
    if (view_.TopLine <= 0 || document().TextSize <= 0) {
        return;
    }
    // To the first byte of the text's last character.
    std::int32_t last = document().TextSize - 1;
    // With a text of 10 bytes ending in a two-byte character, last starts at 9, the second byte,
    // and steps back to 8; selection() then adds the length and ends at 10.
    if (last > 0 && !IsCharStart(document(), last)) {
        --last;
    }
    setSelection(0, last);
    offerSelection();
}

void PageView::clearSelection() {
    if (!selectionAnchor_ && !selectionEnd_) {
        return;
    }
    setSelection(std::nullopt, std::nullopt);
}

QString PageView::selectedText() const {
    const auto range = selection();
    if (!range) {
        return {};
    }
    const std::string_view bytes =
        document().textShown().substr(static_cast<std::size_t>(range->begin),
                                      static_cast<std::size_t>(range->end - range->begin));
    return QString::fromStdString(encoding::Utf8OfText(document(), bytes));
}

void PageView::withdrawSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Cleared only while this program owns it, so a selection made since in another program
    // survives. Platforms without a mouse selection are passed over.
    if (clipboard->supportsSelection() && clipboard->ownsSelection()) {
        clipboard->clear(QClipboard::Selection);
    }
}

void PageView::offerSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        clipboard->setText(selectedText(), QClipboard::Selection);
    }
}
