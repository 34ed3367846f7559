// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/glyph_table.h"
#include "render/colour.h"
#include "render/page_view.h"
#include "text/byte_range.h"
#include "text/document.h"

#include <QAbstractSlider>
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PageWidget;
class QContextMenuEvent;
class QImage;
class QMouseEvent;
class QScrollBar;
class QTimer;

namespace tessavue {
class ImageSurface;
class QtScrollBar;
} // namespace tessavue

// What the page is drawn with: the glyphs of the set in use (blank glyphs
// stand in while there are none), the two colours and the line gap.
struct PageLook {
    const tessavue::GlyphTable* glyphs = nullptr;
    tessavue::Colour ForeColour = tessavue::clGreen;
    tessavue::Colour BackColour = tessavue::clWhite;
    std::int16_t LineGap = 6;
};

// The window's client area: the page ("Page") with its scroll bar
// ("ScrollBar1") at the right. It owns what is on the page (the image it is
// drawn into, the view, the match found and the selection) and takes every
// mouse and wheel event on it. The text it shows is the window's; the page
// follows it when told (disNew, showNoText). Every drawing goes one way: the
// page is marked stale, and the next paint (or a look at pageImage) draws it;
// only disNew draws the first page of a text itself, as its rule says.
class PageView : public QWidget {
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);
    ~PageView() override;

    // The text to show, held by the caller for as long as the page lives.
    void setDocument(const tessavue::Document& doc);
    // Draws with `look` from now on.
    void setLook(const PageLook& look);

    // Presents the text just laid out from its first line, nothing marked,
    // with `setCaption` given the window's caption (the core's disNew).
    void disNew(const std::function<void(const std::string&)>& setCaption);
    // More lines of the text shown have been laid out: the scroll bar
    // reaches them and the page shows those that fall on it, where it is.
    void linesArrived();
    // No text is shown: the outlined page alone.
    void showNoText();
    // Puts `line` (kept within the text) at the top, as a move of the
    // scroll bar would; the match goes, as with every move.
    void scrollTo(std::int64_t line);
    // A step of the scroll bar (the page's keys).
    void scrollBy(QAbstractSlider::SliderAction action);

    const tessavue::ViewState& view() const { return view_; }
    std::int32_t topLine() const { return view_.TopLine; }
    // The page as it is to be shown, drawn first when it is stale.
    const QImage& pageImage();
    // The area the page is drawn in, and its scroll bar.
    PageWidget& pageArea() const { return *page_; }
    QScrollBar& scrollBar() const { return *bar_; }

    // The match the find window shows: brought onto the page (its line on
    // top unless it is there already) and drawn inverted until the view
    // next moves.
    void showMatch(const tessavue::ByteRange& match);
    const std::optional<tessavue::ByteRange>& match() const { return match_; }

    // The characters selected, from the first byte of the first to the last
    // byte of the last; none while nothing is selected.
    std::optional<tessavue::ByteRange> selection() const;
    void selectAll();
    void clearSelection();
    // The selection as UTF-8 text, for the clipboard.
    QString selectedText() const;
    // A drag ends with the button's release, or when the window loses the
    // pointer to another.
    void endDrag();

    // Where the page's context menu opens for `event`: at the pointer for a
    // click on the page, at the page's top left corner for the Menu key;
    // nothing for a click elsewhere in the window.
    std::optional<QPoint> menuPosition(const QContextMenuEvent& event) const;

    // Each pixel of the page shown as a zoom x zoom block (1 to 4): the page
    // has a zoom-th of the client area's size, and as many lines as fit it.
    void setZoom(int zoom);
    int zoom() const { return zoom_; }
    // Full screen: the page alone, `lineWidth` pixels wide at 1x (as its
    // lines need) or the screen's width if less, centred, the paper colour
    // around it and no scroll bar; or back to the page with its bar.
    void setAlone(bool alone, int lineWidth);
    bool alone() const { return alone_; }

    // The page must be drawn again before it is next shown.
    void invalidate();

signals:
    // The line at the top of the page changed.
    void topLineChanged(std::int32_t line);
    // Something became selected, or nothing is any more.
    void selectionChanged(bool selected);
    // The reader moved the page by hand: a key, the wheel, the scroll bar,
    // a click on the page.
    void readerMoved();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The page's own handlers: painting, a change of the client area's
    // size, and the scroll bar's change (the reader's moves: keys, wheel,
    // the bar, a drag past the page's edge).
    void FormPaint();
    void FormResize();
    void ScrollBar1Change(int position);
    // The lines a shown text has on the page, and the scroll bar's page
    // step, fitted to the page's height.
    void fitShownText();
    // The page moved to `position`: it is drawn from there.
    void followTopLine(int position);

    // Runs a handler of the page under the default error handler; after a
    // failure the page is drawn again from the state the handler left.
    bool run(const std::function<void()>& handler);
    tessavue::Drawing drawing();
    void drawIfStale();

    // Selecting with the mouse: a drag, Shift+click.
    bool pageMouseEvent(QMouseEvent* event);
    std::optional<std::int32_t> charAt(QPoint point) const;
    void selectTo(std::int32_t pos);
    void dragScroll();
    void dragScrollStep();
    // Offers the selection as the primary selection where the system has
    // one: once it is made, not at every move of a drag.
    void offerSelection();
    // Takes back the primary selection this window offers, if it still does.
    void withdrawSelection();
    void setSelection(std::optional<std::int32_t> anchor, std::optional<std::int32_t> end);

    PageWidget* page_;
    QScrollBar* bar_;
    std::unique_ptr<tessavue::ImageSurface> surface_;
    std::unique_ptr<tessavue::QtScrollBar> scrollBar_;
    const tessavue::Document* doc_;
    PageLook look_;
    tessavue::ViewState view_;
    bool stale_ = true;
    int zoom_ = 1;
    bool alone_ = false;
    int lineWidth_ = 0;

    std::optional<tessavue::ByteRange> match_;
    // The selection runs from the character at its anchor to the one at its
    // end, both included, whichever comes first in the text.
    std::optional<std::int32_t> selectionAnchor_;
    std::optional<std::int32_t> selectionEnd_;
    // A press of the left button on the page, and whether it became a drag.
    std::optional<std::int32_t> pressedAt_;
    QPoint pressPoint_;
    QPoint dragPoint_;
    bool dragged_ = false;
    QTimer* dragScroll_ = nullptr;
    // What drawing() marks: the match and the selection.
    std::vector<tessavue::ByteRange> marks_;
};
