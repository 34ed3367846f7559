// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/page_selection.h"

#include "page/shown_text.h"
#include "text/characters.h"
#include "text/encoding/own_pairs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>

using namespace tessavue;

namespace {

// How often a drag past the page's top or bottom moves it one line.
constexpr int DragScrollMilliseconds = 50;

} // namespace

// The text is held by reference and must outlive this object. The character lookup is passed in,
// so the selection needs no knowledge of the page's layout.
PageSelection::PageSelection(const ShownText& text, CharAt charAt, QObject* parent)
    : QObject(parent), shown_(text), charAt_(std::move(charAt)) {}

std::optional<ByteRange> PageSelection::range() const {
    const Document& doc = shown_.document();
    if (!anchor_ || !end_ || doc.TextSize <= 0) {
        return std::nullopt;
    }
    // The ends may lie in either order, since a drag can run backwards. Equal ends still select
    // something: both at 7, on a single-byte character, give 7 to 8.
    const std::int32_t first = std::min(*anchor_, *end_);
    const std::int32_t last = std::max(*anchor_, *end_);
    return ByteRange{first, last + CharLength(doc, last)};
}

void PageSelection::setSelection(std::optional<std::int32_t> anchor,
                                 std::optional<std::int32_t> end) {
    const bool was = range().has_value();
    anchor_ = anchor;
    end_ = end;
    emit marksChanged();
    const bool is = range().has_value();
    // Growing or shrinking a selection emits marksChanged alone; selectionChanged is kept for the
    // step between something and nothing.
    if (was != is) {
        emit selectionChanged(is);
    }
}

bool PageSelection::mouseEvent(QMouseEvent& event, QSize pageSize, bool vertical) {
    // Kept beyond this call because dragScrollStep() runs from the timer, with no event to take
    // them from.
    pageSize_ = pageSize;
    vertical_ = vertical;
    const QPoint point = event.position().toPoint();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        if (event.button() != Qt::LeftButton) {
            return false;
        }
        emit pressed();
        if (const auto pos = charAt_(point)) {
            // Shift extends from the existing anchor and returns without setting pressedAt_. The
            // release is then not taken for a click, which would clear what was just selected.
            if ((event.modifiers() & Qt::ShiftModifier) && anchor_) {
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
        if (!pressedAt_ || !(event.buttons() & Qt::LeftButton)) {
            return false;
        }
        dragPoint_ = point;
        // Both conditions must hold for the move to be ignored, so even one pixel starts a drag if
        // it crosses into another character.
        if (!dragged_ && (point - pressPoint_).manhattanLength() < 2 &&
            charAt_(point) == pressedAt_) {
            return true;
        }
        if (!dragged_) {
            dragged_ = true;
            anchor_ = pressedAt_;
        }
        // Where no character lies under the point, the selection's end stays where it last was.
        if (const auto pos = charAt_(point)) {
            selectTo(*pos);
        }
        dragScroll();
        return true;
    case QEvent::MouseButtonRelease:
        if (event.button() != Qt::LeftButton || !pressedAt_) {
            return false;
        }
        if (!dragged_) {
            // A click without a drag clears the selection.
            selectNothing();
        }
        // Last, because it resets the dragged_ flag tested above.
        endDrag();
        return true;
    default:
        return false;
    }
}

void PageSelection::selectTo(std::int32_t pos) {
    // The end moves and the anchor stays, so dragging back across the anchor turns the selection
    // round instead of losing it.
    setSelection(anchor_ ? anchor_ : pos, pos);
}

void PageSelection::endDrag() {
    if (dragScroll_ != nullptr) {
        dragScroll_->stop();
    }
    if (pressedAt_ && dragged_) {
        offerSelection();
    }
    pressedAt_.reset();
    dragged_ = false;
}

void PageSelection::dragScroll() {
    // Lines are stacked down a horizontal page and columns run across a vertical one, so one axis
    // counts in each. On a vertical page 300 wide, x from 0 to 299 is inside; -1 and 300 scroll.
    const bool outside = vertical_ ? dragPoint_.x() < 0 || dragPoint_.x() >= pageSize_.width()
                                   : dragPoint_.y() < 0 || dragPoint_.y() >= pageSize_.height();
    if (!outside) {
        if (dragScroll_ != nullptr) {
            dragScroll_->stop();
        }
        return;
    }
    if (dragScroll_ == nullptr) {
        dragScroll_ = new QTimer(this);
        dragScroll_->setInterval(DragScrollMilliseconds);
        connect(dragScroll_, &QTimer::timeout, this, &PageSelection::dragScrollStep);
    }
    // A running timer is left alone: starting it again at each mouse move would keep resetting its
    // interval and delay the next step.
    if (!dragScroll_->isActive()) {
        dragScroll_->start();
    }
}

void PageSelection::dragScrollStep() {
    // The drag can end without endDrag(), as forget() resets pressedAt_ alone; the timer then
    // stops itself here at its next tick.
    if (!pressedAt_ || !dragged_) {
        dragScroll_->stop();
        return;
    }
    // Back past the top, or past the first column at the right.
    const bool back = vertical_ ? dragPoint_.x() >= pageSize_.width() : dragPoint_.y() < 0;
    // Emitted before the lookup below, so that a directly connected slot has already scrolled and
    // the same point finds new text. On a vertical page 300 wide, x at 310 goes back and x at -5
    // goes on.
    emit scrollWanted(back ? QAbstractSlider::SliderSingleStepSub
                           : QAbstractSlider::SliderSingleStepAdd);
    if (const auto pos = charAt_(dragPoint_)) {
        selectTo(*pos);
    }
}

void PageSelection::selectWholeText() {
    const Document& doc = shown_.document();
    if (doc.TextSize <= 0) {
        return;
    }
    // To the first byte of the text's last character.
    std::int32_t last = doc.TextSize - 1;
    // The last byte may be the second of a pair. In a text of 6 bytes ending in one, last goes
    // from 5 to 4, and range() gives 0 to 6.
    if (last > 0 && !IsCharStart(doc, last)) {
        --last;
    }
    setSelection(0, last);
    offerSelection();
}

void PageSelection::selectNothing() {
    // Nothing to clear, so no signal and no repaint follow from a plain click on an unmarked page.
    if (!anchor_ && !end_) {
        return;
    }
    setSelection(std::nullopt, std::nullopt);
}

void PageSelection::forget() {
    // The selection offered to other programs goes with the text it was
    // taken from.
    if (range()) {
        withdrawSelection();
    }
    setSelection(std::nullopt, std::nullopt);
    // A button still held must not go on selecting from a position in the text that is left; moves
    // are ignored until the next press.
    pressedAt_.reset();
}

QString PageSelection::text() const {
    const auto selected = range();
    if (!selected) {
        return {};
    }
    const Document& doc = shown_.document();
    // The range is half-open, so its length is end minus begin. The bytes are in the document's
    // encoding and become UTF-8 before Qt takes them.
    const std::string_view bytes =
        doc.textShown().substr(static_cast<std::size_t>(selected->begin),
                               static_cast<std::size_t>(selected->end - selected->begin));
    return QString::fromStdString(encoding::Utf8OfText(doc, bytes));
}

void PageSelection::withdrawSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Another program may have taken the selection over since; then it is not ours to clear.
    if (clipboard->supportsSelection() && clipboard->ownsSelection()) {
        clipboard->clear(QClipboard::Selection);
    }
}

void PageSelection::offerSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        clipboard->setText(text(), QClipboard::Selection);
    }
}
