// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/byte_range.h"

#include <QAbstractSlider>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QMouseEvent;
class QTimer;
class ShownText;

// The characters selected on the page: the mouse selects them (a drag, past
// the page's edge scrolling on, or Shift+click), Select All the whole text,
// Escape nothing. Under X11 the selection made is also offered as the
// primary selection. It knows the text and, through the page, which
// character lies under a point; the page draws it and moves when told.
class PageSelection : public QObject {
    Q_OBJECT

public:
    // The character under a point of the page, if any.
    using CharAt = std::function<std::optional<std::int32_t>(QPoint point)>;

    PageSelection(const ShownText& text, CharAt charAt, QObject* parent = nullptr);

    // From the first byte of the first character to the last byte of the
    // last; none while nothing is selected.
    std::optional<tessavue::ByteRange> range() const;
    // The selection as UTF-8 text, for the clipboard.
    QString text() const;
    void selectWholeText();
    void selectNothing();
    // A text shown afresh: nothing selected, the primary selection taken
    // back, no drag going on.
    void forget();

    // The left button on a page of `pageSize`: true when taken. A drag past
    // the page's top or bottom (for columns, `vertical`, its right or left)
    // moves the page on.
    bool mouseEvent(QMouseEvent& event, QSize pageSize, bool vertical);
    // A drag ends with the button's release, or when the window loses the
    // pointer to another.
    void endDrag();

signals:
    // What is selected changed: the page is to be drawn again.
    void marksChanged();
    // Something became selected, or nothing is any more.
    void selectionChanged(bool selected);
    // A press of the left button on the page: a move by hand.
    void pressed();
    // A drag past the page's top or bottom moves the page a line.
    void scrollWanted(QAbstractSlider::SliderAction action);

private:
    void selectTo(std::int32_t pos);
    void dragScroll();
    void dragScrollStep();
    // Offers the selection as the primary selection where the system has
    // one: once it is made, not at every move of a drag.
    void offerSelection();
    // Takes back the primary selection this window offers, if it still does.
    void withdrawSelection();
    void setSelection(std::optional<std::int32_t> anchor, std::optional<std::int32_t> end);

    const ShownText& shown_;
    CharAt charAt_;
    // The selection runs from the character at its anchor to the one at its
    // end, both included, whichever comes first in the text.
    std::optional<std::int32_t> anchor_;
    std::optional<std::int32_t> end_;
    // A press of the left button on the page, and whether it became a drag.
    std::optional<std::int32_t> pressedAt_;
    QSize pageSize_;
    bool vertical_ = false;
    QPoint pressPoint_;
    QPoint dragPoint_;
    int dragHeight_ = 0;
    bool dragged_ = false;
    QTimer* dragScroll_ = nullptr;
};
