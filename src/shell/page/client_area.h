// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/page_glyphs.h"
#include "page/page_selection.h"
#include "page/shown_script.h"
#include "page/shown_text.h"
#include "render/colour.h"
#include "render/page_view.h"
#include "text/byte_range.h"
#include "text/document.h"
#include "text/encoding/script_form.h"
#include "text/find.h"
#include "text/typesetting.h"

#include <QAbstractSlider>
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

// What the page is drawn with: the two colours, the line gap, the bytes a
// line holds (two a Chinese character) and the glyph set.
struct PageLook {
    tessavue::Colour ForeColour = tessavue::clGreen;
    tessavue::Colour BackColour = tessavue::clWhite;
    std::int16_t LineGap = 6;
    std::int16_t NumC_Line = 92;
    bool FontSimp = true;
};

// The window's client area: the page ("Page") with its scroll bar
// ("ScrollBar1") at the right. It owns the text it shows (ShownText: the
// document, its layout and the rest of it while that still comes), the
// glyphs and the look it is drawn with, and what is on the page (the image
// it is drawn into, the view, the match found and the selection), and takes
// every mouse and wheel event on it. Every drawing goes one way: the page
// is marked stale, and the next paint (or a look at pageImage) draws it;
// only disNew draws the first page of a text itself, as its rule says.
class PageView : public QWidget {
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);
    ~PageView() override;

    // The text shown, and the glyphs it is drawn with.
    ShownText& text() { return text_; }
    const ShownText& text() const { return text_; }
    const tessavue::Document& document() const { return text_.document(); }
    PageGlyphs& glyphs() { return glyphs_; }
    const PageGlyphs& glyphs() const { return glyphs_; }
    // Draws with `look` from now on; a change of glyph set prepares the
    // glyphs of that set.
    void setLook(const PageLook& look);
    const PageLook& look() const { return look_; }
    // The page's own widget takes the look's colours before it is first
    // drawn.
    void paintLookNow();
    // The pixels a line takes at 1x, with its margins.
    int lineWidth() const;

    // How the text is typeset beyond the classic layout, and whether its
    // lines follow the window's width at every size and zoom: the text is
    // laid out anew when that changes its lines, the line at the top kept.
    void setTypesetting(const tessavue::Typesetting& how, bool fitWidth);
    const tessavue::Typesetting& typesetting() const { return typesetting_; }
    // The bytes a line holds as the text is laid out: the look's
    // NumC_Line, or as many as the page holds where it holds fewer zoomed
    // or in full screen (what zoom adds never cuts a line), or as many as
    // it holds whenever the lines follow the window's width.
    std::int16_t layoutWidth() const;

    // The script the text is shown in: as written, or converted by
    // OpenCC's phrases into another (encoding/script_form.h), the text held
    // unchanged and every position meaning the same place. The lines about
    // the page are converted at once and the whole text behind them, once
    // it is whole. Raises when OpenCC cannot load the conversion, the page
    // then shown as written.
    void setScript(tessavue::encoding::Script script);
    tessavue::encoding::Script script() const { return script_->script(); }
    // The text's form in the script shown, whole or of the lines about the
    // page (its `converted` bytes); null while it is shown as written.
    const tessavue::encoding::ScriptForm* scriptForm() const { return script_->form(); }
    // Waits for the whole form, for the commands that read all of it
    // (find, Copy as Shown); Escape gives the wait up (HandlerGivenUp).
    void waitForScript();
    // The characters of `range` as the page shows them, in UTF-8.
    std::string shownUtf8(const tessavue::ByteRange& range) const;
    // What find searches: the text's layout, and the bytes the page shows
    // (those of the whole form: waitForScript first).
    tessavue::SearchedText searchedText() const;
    // The bytes of each way of writing a query (UTF-8) that the page shows
    // it in: in the simplified set, every character drawn as the same
    // simplified form; in another script, the query as that script writes
    // it and as typed. None when the text cannot hold it.
    std::vector<std::string> queryNeedles(std::string_view utf8) const;

    // Vertical text: each line a column, right to left, as long as the page
    // is high; laid out anew, the top line kept.
    void setVertical(bool vertical);
    bool vertical() const { return view_.Vertical; }

    // Shows `next`, made from the bytes read in the way `how` says, in
    // place of the text shown: laid out (in the classic table when
    // `limited`) and presented from its first line. A text that has no
    // lines to show leaves the page empty and raises.
    void showText(tessavue::Document next, const tessavue::encoding::TextEncoding& how,
                  bool limited);
    // Shows a text opened in parts from `path` from its first part; the
    // rest is added as it comes, once the page has been painted.
    void showInParts(const std::string& path,
                     std::unique_ptr<tessavue::encoding::TextInParts> parts,
                     tessavue::encoding::ArrivedPart first);
    // Lays the text shown out again, the whole of it.
    void layOut(bool limited);
    // Waits for the rest of the text shown, when it is still coming: for
    // the commands that need the whole text. Escape, or closing the
    // window, gives the wait up, and with it the command (HandlerGivenUp).
    void waitForWholeText();

    // Presents the text just laid out from its first line, nothing marked
    // (the core's disNew): the caption is told by captionChanged, or given
    // to `setCaption`.
    void disNew();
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
    // The byte offset of the line at the top of the page, -1 without a text.
    std::int64_t topOffset() const;
    // Puts the line that holds byte `offset` at the top, waiting for the
    // rest of the text when it lies beyond what has come.
    void goToOffset(std::int64_t offset);
    // Puts `line` at the top, as scrollTo does, waiting for the rest of the
    // text when it lies beyond what has come (Go to Line, --line N).
    void goToLine(std::int64_t line);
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
    // The sentence read aloud, drawn on a highlight of its own until it is
    // taken away; when it does not start on the page or runs past its last
    // line, the page moves to put it on top.
    void showSpoken(const std::optional<tessavue::ByteRange>& sentence);
    const std::optional<tessavue::ByteRange>& spoken() const { return spoken_; }

    // The characters selected, from the first byte of the first to the last
    // byte of the last; none while nothing is selected.
    std::optional<tessavue::ByteRange> selection() const;
    void selectWholeText();
    void selectNothing();
    // The selection as UTF-8 text, for the clipboard: the file's own
    // characters, and the characters the page shows.
    QString selectedText() const;
    QString selectedShownText();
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
    // The type size, 16 (the glyph files of 16 pixels), 24 or 32: the page
    // drawn from the files of that size, every measure scaled alike (a page
    // of 32 is the page of 16 at twice its size). A size whose files are
    // missing draws at 16. On a screen whose scale is a whole number above
    // 1, the files of the size times the scale, where they are there, draw
    // the page one device pixel each, finer at the same size.
    void setTypeSize(int size);
    int typeSize() const { return typeSize_; }
    // The glyph size the page is drawn with, and the page's pixels to one
    // of the window's (1, or the screen's scale when drawn finely).
    int glyphSize() const { return view_.CellSize; }
    int pixelRatio() const { return pixelRatio_; }
    // Full screen: the page alone, `lineWidth` pixels wide at 1x (as its
    // lines need) or the screen's width if less, centred, the paper colour
    // around it and no scroll bar; or back to the page with its bar.
    void setAlone(bool alone, int lineWidth);
    bool alone() const { return alone_; }

    // The page must be drawn again before it is next shown.
    void invalidate();

    // Runs a handler under the default error handler; after a failure the
    // page is drawn again from the state the handler left.
    bool run(const std::function<void()>& handler);

signals:
    // The line at the top of the page changed.
    void topLineChanged(std::int32_t line);
    // Something became selected, or nothing is any more.
    void selectionChanged(bool selected);
    // The reader moved the page by hand: a key, the wheel, the scroll bar,
    // a click on the page.
    void readerMoved();
    // The text shown is about to give way to another: where it was left is
    // to be kept now.
    void textLeaving();
    // Another text is shown, from its first line: where it was left before
    // may be gone to.
    void textOpened();
    // The text shown was presented afresh (disNew): a new text, or laid out
    // again.
    void textShown();
    // The rest of a text opened in parts has come: the text is whole.
    void textWhole();
    // The caption's text changed; noTextShown, the page is empty.
    void captionChanged();
    void noTextShown();
    // The look changed: what is drawn in the page's colours and glyphs
    // follows it.
    void lookChanged();
    // The text is shown in another script, or as written again.
    void scriptShown();

protected:
    bool event(QEvent* event) override;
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
    // Lays the text out anew when the page's width or the typesetting
    // asks for other lines than it has, keeping the place of the line at
    // the top; a text still coming is laid out anew once it is whole.
    void followLayoutWidth();
    // The same now; with the line limit, a text whose lines no longer fit
    // the table keeps the lines it had, and raises.
    void layOutAgain();
    // Lays the text out anew for a choice just made, the top line kept;
    // when that fails, `undo` puts the choice back before the failure goes
    // on.
    void layOutForChoice(const std::function<void()>& undo);
    // The byte the top line is to hold after laying out anew.
    std::int64_t keptPlace() const;
    // The page moved to `position`: it is drawn from there.
    void followTopLine(int position);
    // The rest of a text opened in parts: each part that has come joins the
    // text shown.
    void takeArrivedParts();

    // Shows the lines about the page in the script chosen, and has the
    // whole text converted behind them; as written when the script is.
    void followScript();
    void dropScriptForm();
    // The form shown changed: drawn with its glyphs.
    void showScriptForm();
    // The bytes the page shows.
    tessavue::ByteRange bytesShown() const;
    // The glyphs of the text shown: its script's, or its own set's.
    void prepareGlyphs();
    // Draws with the glyph size the type size and the screen's scale ask
    // for (setTypeSize); true when that changed it.
    bool followGlyphSize();

    tessavue::Drawing drawing();
    void drawIfStale();

    std::optional<std::int32_t> charAt(QPoint point) const;

    PageWidget* page_;
    QScrollBar* bar_;
    std::unique_ptr<tessavue::ImageSurface> surface_;
    std::unique_ptr<tessavue::QtScrollBar> scrollBar_;
    PageGlyphs glyphs_;
    PageLook look_;
    tessavue::ViewState view_;
    bool stale_ = true;
    // Waiting for the rest of the text: the parts that come wait too.
    bool waiting_ = false;
    int zoom_ = 1;
    int typeSize_ = tessavue::BaseGlyphSize;
    int pixelRatio_ = 1;
    bool alone_ = false;
    int lineWidth_ = 0;
    tessavue::Typesetting typesetting_;
    bool fitWidth_ = false;
    // The width and the typesetting the text shown was laid out with.
    std::int16_t laidOutWidth_ = 0;
    std::int64_t anchor_ = -1;

    ShownScript* script_;

    std::optional<tessavue::ByteRange> match_;
    std::optional<tessavue::ByteRange> spoken_;
    PageSelection* selection_;
    // What drawing() marks: the match and the selection.
    std::vector<tessavue::ByteRange> marks_;
    // Last: it goes first, the rest of a text stopped before the page it
    // reports to.
    ShownText text_;
};
