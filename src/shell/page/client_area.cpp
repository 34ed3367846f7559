// SPDX-License-Identifier: GPL-3.0-or-later
// The page: its parts, its drawing, its text, its moves and the match shown
// on it.
#include "page/client_area.h"

#include "base/run_time_error.h"
#include "dialogs/cut_text_box.h"
#include "dialogs/go_to_line.h"
#include "dialogs/message_boxes.h"
#include "page/busy_work.h"
#include "page/page_widget.h"
#include "page/qt_scroll_bar.h"
#include "page/text_arrival.h"
#include "qt_surface/image_surface.h"
#include "render/column_drawing.h"
#include "render/line_drawing.h"
#include "render/page_hit.h"
#include "text/characters.h"
#include "text/encoding/own_pairs.h"
#include "text/encoding/to_gb2312.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <chrono>
#include <cmath>

using namespace tessavue;

namespace {

constexpr QSize StartSize(StartClientWidth, StartClientHeight);

// When the rest of a text starts coming if the page has not been painted.
constexpr std::chrono::milliseconds RestAtTheLatest{200};

} // namespace

PageView::PageView(QWidget* parent)
    : QWidget(parent), page_(new PageWidget(this)), bar_(new QScrollBar(Qt::Vertical, this)),
      surface_(std::make_unique<ImageSurface>(
          QSize(StartSize.width() - ScrollBarRoom, StartSize.height()))),
      scrollBar_(std::make_unique<QtScrollBar>(*bar_)) {
    page_->setObjectName(QStringLiteral("Page"));
    bar_->setObjectName(QStringLiteral("ScrollBar1"));
    bar_->setRange(1, 100);
    bar_->setValue(1);
    bar_->setSingleStep(1);
    bar_->setPageStep(24);
    resize(StartSize);
    page_->setGeometry(0, 0, StartSize.width() - ScrollBarRoom, StartSize.height());
    bar_->setGeometry(StartSize.width() - ScrollBarRoom, 0, ScrollBarRoom, StartSize.height());
    SetPageSize(view_, StartSize.width(), StartSize.height());

    // The page's mouse and wheel, and the bar's tooltip and Menu key.
    page_->installEventFilter(this);
    bar_->installEventFilter(this);
    page_->setSource([this]() -> const QImage& { return surface_->image(); },
                     [this] { drawIfStale(); });
    // Where the page is, while the thumb is dragged.
    connect(bar_, &QScrollBar::sliderMoved, this, [this](int position) {
        QToolTip::showText(QCursor::pos(), LineOfText(position, document().LineCount()), bar_);
    });
    connect(bar_, &QScrollBar::valueChanged, this,
            [this](int position) { run([this, position] { ScrollBar1Change(position); }); });
    script_ = new ShownScript(this);
    connect(script_, &ShownScript::wholeFormMade, this, [this] {
        run([this] {
            if (script_->takeWholeForm(document())) {
                showScriptForm();
            }
        });
    });
    selection_ = new PageSelection(
        text_, [this](QPoint point) { return charAt(point); }, this);
    connect(selection_, &PageSelection::marksChanged, this, &PageView::invalidate);
    connect(selection_, &PageSelection::selectionChanged, this, &PageView::selectionChanged);
    connect(selection_, &PageSelection::pressed, this, &PageView::readerMoved);
    connect(selection_, &PageSelection::scrollWanted, this,
            [this](QAbstractSlider::SliderAction action) {
                run([this, action] { scrollBy(action); });
            });
    setLook(look_);
}

PageView::~PageView() = default;

void PageView::setLook(const PageLook& look) {
    const bool otherSet = look.FontSimp != look_.FontSimp;
    look_ = look;
    surface_->setFillColour(look.BackColour);
    surface_->setTextColour(look.ForeColour);
    // The other set's files may be missing at the size drawn: a page of
    // another glyph size is resized (its glyphs prepared on the way).
    if (otherSet && !followGlyphSize()) {
        prepareGlyphs();
    } else if (otherSet) {
        FormResize();
    }
    invalidate();
    emit lookChanged();
}

void PageView::paintLookNow() {
    QPalette own = page_->palette();
    own.setColor(QPalette::Window, QColor::fromRgb(rgbOf(look_.BackColour)));
    own.setColor(QPalette::WindowText, QColor::fromRgb(rgbOf(look_.ForeColour)));
    page_->setPalette(own);
}

int PageView::lineWidth() const {
    const CellMetrics cells{view_.CellSize};
    return (cells.lineLeft() * 2 + look_.NumC_Line / 2 * cells.size) / pixelRatio_;
}

std::int16_t PageView::layoutWidth() const {
    if (view_.Vertical) {
        // Columns as long as the page is high.
        return static_cast<std::int16_t>(ColumnCells(view_.PageHeight, view_.CellSize) * 2);
    }
    const std::int16_t own = look_.NumC_Line;
    const bool narrowed = fitWidth_ || zoom_ > 1 || alone_ || typeSize_ > BaseGlyphSize;
    if (own <= 0 || !narrowed || view_.PageWidth <= 0) {
        return own;
    }
    // Whole Chinese characters between the margins, one at the least.
    const CellMetrics cells{view_.CellSize};
    const int fits = std::max(1, (view_.PageWidth - 2 * cells.lineLeft()) / cells.size) * 2;
    return static_cast<std::int16_t>(fitWidth_ ? fits : std::min<int>(own, fits));
}

void PageView::setTypesetting(const Typesetting& how, bool fitWidth) {
    const Typesetting before = typesetting_;
    const bool fittedBefore = fitWidth_;
    typesetting_ = how;
    fitWidth_ = fitWidth;
    layOutForChoice([&] {
        typesetting_ = before;
        fitWidth_ = fittedBefore;
    });
}

void PageView::layOutForChoice(const std::function<void()>& undo) {
    if (document().LineCount() <= 0 || view_.TopLine <= 0) {
        return;
    }
    try {
        waitForWholeText();
        layOutAgain();
    } catch (...) {
        // The text keeps the lines it had, and the choices that made them.
        undo();
        throw;
    }
}

void PageView::setVertical(bool vertical) {
    if (vertical == view_.Vertical) {
        return;
    }
    view_.Vertical = vertical;
    prepareGlyphs();
    if (alone_) {
        FormResize();
    }
    invalidate();
    layOutForChoice([&] {
        view_.Vertical = !vertical;
        prepareGlyphs();
    });
}

void PageView::followLayoutWidth() {
    const Document& doc = document();
    if (view_.TopLine <= 0 || doc.LineCount() <= 0 || text_.arriving()) {
        return;
    }
    if (layoutWidth() == laidOutWidth_ && doc.Typeset.options == typesetting_) {
        return;
    }
    try {
        layOutAgain();
    } catch (const RunTimeError&) {
        // With the line limit a narrower page may need more lines than the
        // table holds: the page keeps the lines it has, cut at its edge.
        laidOutWidth_ = layoutWidth();
    }
}

std::int64_t PageView::keptPlace() const {
    // The place the last layout kept, while the reader has not moved from
    // its line: turning a choice on and off again comes back to the same
    // lines.
    const std::int64_t start = topOffset();
    const std::int64_t end = LineEnd(document(), view_.TopLine);
    return anchor_ >= start && anchor_ < end ? anchor_ : start;
}

void PageView::layOutAgain() {
    const std::int64_t top = keptPlace();
    anchor_ = top;
    const bool limited = document().LineTable.limited();
    const std::int16_t width = laidOutWidth_;
    const Typesetting had = document().Typeset.options;
    try {
        layOut(limited);
    } catch (const RunTimeError&) {
        text_.layOut(width, had, limited);
        laidOutWidth_ = width;
        disNew();
        goToOffset(top);
        throw;
    }
    disNew();
    goToOffset(top);
}

bool PageView::run(const std::function<void()>& handler) {
    return Guarded(window(), [&] {
        try {
            handler();
        } catch (...) {
            invalidate();
            throw;
        }
    });
}

// ---- Drawing

Drawing PageView::drawing() {
    marks_.clear();
    for (const auto& mark : {match_, selection()}) {
        if (mark) {
            marks_.push_back(*mark);
        }
    }
    Drawing d{*surface_, document(), glyphs_.table(), look_.ForeColour, look_.LineGap};
    d.Marks = marks_;
    d.Spoken = spoken_.value_or(ByteRange{});
    if (const encoding::ScriptForm* form = script_->form()) {
        d.Shown = &form->shown;
        d.ShownRange = form->converted;
    }
    return d;
}

// ---- The script shown

void PageView::setScript(encoding::Script script) {
    const encoding::Script before = script_->script();
    script_->choose(script);
    try {
        if (script_->follow(document(), text_.arriving(), bytesShown())) {
            showScriptForm();
        }
    } catch (...) {
        // The page keeps the script it was shown in: a form is replaced only
        // once its successor is made.
        script_->choose(before);
        throw;
    }
}

ByteRange PageView::bytesShown() const {
    const Document& doc = document();
    if (view_.TopLine <= 0 || doc.LineCount() <= 0) {
        return {0, std::min(doc.TextSize, 4096)};
    }
    const std::int32_t last = std::min(LastLineShown(doc, view_), doc.LineCount());
    return {static_cast<std::int32_t>(topOffset()), LineEnd(doc, std::max(last, 1))};
}

void PageView::followScript() {
    try {
        if (script_->follow(document(), text_.arriving(), bytesShown())) {
            showScriptForm();
        }
    } catch (...) {
        // Shown as written rather than failing at every move.
        script_->choose(encoding::Script::AsWritten);
        dropScriptForm();
        throw;
    }
}

void PageView::dropScriptForm() {
    if (script_->drop()) {
        showScriptForm();
    }
}

void PageView::showScriptForm() {
    prepareGlyphs();
    invalidate();
    emit scriptShown();
}

void PageView::waitForScript() {
    if (script_->waitForWholeForm(document())) {
        showScriptForm();
    }
}

std::string PageView::shownUtf8(const ByteRange& range) const {
    return script_->utf8Of(document(), range);
}

std::vector<std::string> PageView::queryNeedles(std::string_view utf8) const {
    return script_->queryNeedles(document(), utf8, look_.FontSimp);
}

SearchedText PageView::searchedText() const {
    return script_->searched(document());
}

void PageView::prepareGlyphs() {
    if (const encoding::ScriptForm* form = script_->form()) {
        glyphs_.prepareForScript(form->shown);
    } else {
        glyphs_.prepareFor(document(), look_.FontSimp);
    }
    glyphs_.setVertical(view_.Vertical);
}

void PageView::invalidate() {
    stale_ = true;
    page_->update();
}

void PageView::drawIfStale() {
    if (stale_) {
        stale_ = false;
        run([this] { FormPaint(); });
    }
}

const QImage& PageView::pageImage() {
    drawIfStale();
    return surface_->image();
}

void PageView::FormPaint() {
    Drawing d = drawing();
    PaintPage(d, view_);
}

void PageView::FormResize() {
    followGlyphSize();
    const QSize client = size();
    int pageWidth = std::max(0, client.width() - ScrollBarRoom);
    int left = 0;
    if (alone_) {
        // Columns fill the screen's width; lines are as wide as they need.
        pageWidth = view_.Vertical ? client.width() : std::min(client.width(), lineWidth_ * zoom_);
        left = (client.width() - pageWidth) / 2;
    }
    // Zoomed, the page is drawn at a zoom-th of its room and shown enlarged;
    // drawn finely, at the screen's pixels.
    const QSize drawn(pageWidth * pixelRatio_ / zoom_, client.height() * pixelRatio_ / zoom_);
    SetPageSize(view_, drawn.width() + ScrollBarRoom, drawn.height());
    page_->setGeometry(left, 0, pageWidth, client.height());
    bar_->setGeometry(pageWidth, 0, std::max(0, client.width() - pageWidth), client.height());
    surface_->resize(drawn);
    fitShownText();
    invalidate();
    followLayoutWidth();
}

void PageView::fitShownText() {
    // The lines shown follow the page's height, as a text laid out anew at
    // this size would show them; the top line stays.
    if (view_.TopLine <= 0 || document().LineCount() <= 0) {
        return;
    }
    const PageFit fit = FitView(view_, look_.LineGap, document().LineCount());
    view_.VisibleLines = fit.VisibleLines;
    scrollBar_->setPageStep(fit.PageStep);
}

void PageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    run([this] { FormResize(); });
}

void PageView::setAlone(bool alone, int lineWidth) {
    alone_ = alone;
    lineWidth_ = lineWidth;
    bar_->setVisible(!alone);
    // The paper colour around the page.
    setAutoFillBackground(alone);
    QPalette around = palette();
    around.setColor(QPalette::Window, QColor::fromRgb(rgbOf(look_.BackColour)));
    setPalette(around);
    run([this] { FormResize(); });
}

void PageView::setZoom(int zoom) {
    zoom_ = std::clamp(zoom, 1, 4);
    page_->setScale(zoom_, pixelRatio_);
    run([this] { FormResize(); });
}

void PageView::setTypeSize(int size) {
    typeSize_ = size == 24 || size == 32 ? size : BaseGlyphSize;
    run([this] { FormResize(); });
}

bool PageView::followGlyphSize() {
    // The screen's scale, as a whole number (the application rounds it).
    const int scale = std::clamp(static_cast<int>(std::lround(devicePixelRatioF())), 1, 3);
    const auto drawable = [this](int size) {
        return size <= MaxGlyphSize && glyphs_.missingAt(size, look_.FontSimp).empty();
    };
    int size = BaseGlyphSize;
    int ratio = 1;
    if (scale > 1 && drawable(typeSize_ * scale)) {
        size = typeSize_ * scale;
        ratio = scale;
    } else if (drawable(typeSize_)) {
        size = typeSize_;
    }
    if (size == view_.CellSize && ratio == pixelRatio_) {
        return false;
    }
    glyphs_.setSize(size, look_.FontSimp);
    size = glyphs_.size();
    surface_->useTextGlyphs(glyphs_.textGlyphs());
    view_.CellSize = size;
    pixelRatio_ = size == BaseGlyphSize ? 1 : ratio;
    page_->setScale(zoom_, pixelRatio_);
    prepareGlyphs();
    return true;
}

bool PageView::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) {
        // Another screen may have another scale.
        run([this] { FormResize(); });
    }
    return QWidget::event(event);
}

// ---- Showing a text and moving through it

void PageView::showText(Document next, const encoding::TextEncoding& how, bool limited) {
    emit textLeaving();
    dropScriptForm();
    text_.hold(std::move(next), how);
    prepareGlyphs();
    try {
        layOut(limited);
    } catch (const RunTimeError&) {
        // The text is there but has no lines to show: the window says no
        // text is shown.
        showNoText();
        throw;
    }
    disNew();
    emit textOpened();
    followScript();
}

void PageView::layOut(bool limited) {
    waitForWholeText();
    laidOutWidth_ = layoutWidth();
    text_.layOut(laidOutWidth_, typesetting_, limited);
}

void PageView::disNew() {
    disNew([this](const std::string&) { emit captionChanged(); });
}

void PageView::disNew(const std::function<void(const std::string&)>& setCaption) {
    // A text laid out anew starts with nothing marked.
    match_.reset();
    selection_->forget();
    Drawing d = drawing();
    tessavue::disNew(d, view_, *scrollBar_, setCaption);
    // disNew drew the first page as a paint would, from the same state: it
    // is shown, not drawn again.
    stale_ = false;
    page_->update();
    emit topLineChanged(view_.TopLine);
    emit textShown();
}

void PageView::linesArrived() {
    if (view_.TopLine <= 0) {
        return;
    }
    {
        // The range only grows: the page stays where it is.
        const QSignalBlocker quiet(bar_);
        scrollBar_->setMax(document().LineCount());
    }
    fitShownText();
    invalidate();
}

void PageView::showNoText() {
    view_.TopLine = 0;
    invalidate();
    emit noTextShown();
}

void PageView::ScrollBar1Change(int position) {
    if (!TopLineFollows(view_, position)) {
        // disNew moves the bar to the first line and draws that page itself.
        return;
    }
    match_.reset();
    followTopLine(position);
    emit readerMoved();
}

void PageView::followTopLine(int position) {
    view_.TopLine = position;
    invalidate();
    emit topLineChanged(position);
    followScript();
}

std::int64_t PageView::topOffset() const {
    const Document& doc = document();
    if (view_.TopLine <= 0 || doc.LineCount() <= 0) {
        return -1;
    }
    return doc.LineTable.at(std::min(view_.TopLine, doc.LineCount()) - 1);
}

void PageView::goToOffset(std::int64_t offset) {
    if (offset >= document().TextSize) {
        waitForWholeText();
    }
    goToLine(LineOfByte(document(), static_cast<std::int32_t>(offset)));
}

void PageView::goToLine(std::int64_t line) {
    if (line > document().LineCount()) {
        waitForWholeText();
    }
    scrollTo(line);
}

void PageView::scrollTo(std::int64_t line) {
    if (view_.TopLine <= 0 || document().LineCount() <= 0) {
        return;
    }
    const int target = static_cast<int>(std::clamp<std::int64_t>(line, 1, document().LineCount()));
    if (target == bar_->value()) {
        return;
    }
    {
        // Moved here rather than through the bar's signal, which stands for
        // the reader's own moves.
        const QSignalBlocker quiet(bar_);
        bar_->setValue(target);
    }
    match_.reset();
    followTopLine(bar_->value());
}

void PageView::scrollBy(QAbstractSlider::SliderAction action) {
    // Through the scroll bar, so ScrollBar1Change draws as for the bar.
    bar_->triggerAction(action);
}

void PageView::showMatch(const ByteRange& match) {
    const std::int32_t first = LineOfByte(document(), match.begin);
    const std::int32_t last = LineOfByte(document(), match.end - 1);
    if (first < view_.TopLine || last > LastLineShown(document(), view_)) {
        scrollTo(first);
    }
    match_ = match;
    invalidate();
}

void PageView::showSpoken(const std::optional<ByteRange>& sentence) {
    spoken_ = sentence;
    if (sentence && !sentence->empty()) {
        const Document& doc = document();
        const std::int32_t first = LineOfByte(doc, sentence->begin);
        const std::int32_t last = LineOfByte(doc, sentence->end - 1);
        if (first < view_.TopLine || last > LastLineShown(doc, view_)) {
            scrollTo(first);
        }
    }
    invalidate();
}

// ---- A text opened in parts: its first page shown as soon as it has come,
// the rest added as it comes, and the commands that need the whole text
// waiting for it.

void PageView::showInParts(const std::string& path, std::unique_ptr<encoding::TextInParts> parts,
                           encoding::ArrivedPart first) {
    emit textLeaving();
    dropScriptForm();
    laidOutWidth_ = layoutWidth();
    const std::optional<LoadReport> whole =
        text_.beginParts(path, std::move(parts), std::move(first));
    prepareGlyphs();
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
    followScript();
}

void PageView::takeArrivedParts() {
    TextArrival* arrival = text_.arrival();
    if (arrival == nullptr || waiting_) {
        return;
    }
    TextArrival::Taken taken = arrival->take();
    for (encoding::ArrivedPart& part : taken.parts) {
        const std::int64_t top = topOffset();
        const ShownText::Joined joined = text_.join(part);
        if (joined.ownGrew) {
            prepareGlyphs();
        }
        if (joined.remade) {
            // Made again in another encoding: shown afresh, where it was.
            dropScriptForm();
            disNew();
            goToOffset(std::min<std::int64_t>(top, document().TextSize - 1));
            continue;
        }
        linesArrived();
    }
    if (!taken.parts.empty()) {
        // The caption counts the lines and the bytes that have come.
        emit captionChanged();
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
    // The page's width may have changed while the text came.
    followLayoutWidth();
    followScript();
}

void PageView::waitForWholeText() {
    TextArrival* arrival = text_.arrival();
    if (arrival == nullptr) {
        return;
    }
    bool whole = false;
    {
        // The parts that come meanwhile are taken once the wait is over.
        const QScopedValueRollback waiting(waiting_, true);
        AnsweringWait answering;
        whole = arrival->waitForLast([&answering] { return answering.givenUp(); });
    }
    takeArrivedParts();
    if (!whole) {
        throw HandlerGivenUp{};
    }
}

// ---- The selection

std::optional<ByteRange> PageView::selection() const {
    return selection_->range();
}

void PageView::selectWholeText() {
    if (view_.TopLine > 0) {
        selection_->selectWholeText();
    }
}

void PageView::selectNothing() {
    selection_->selectNothing();
}

QString PageView::selectedText() const {
    return selection_->text();
}

QString PageView::selectedShownText() {
    waitForScript();
    const std::optional<ByteRange> range = selection();
    return range ? QString::fromStdString(shownUtf8(*range)) : QString();
}

void PageView::endDrag() {
    selection_->endDrag();
}

std::optional<std::int32_t> PageView::charAt(QPoint point) const {
    const PageGeometry page{look_.LineGap, surface_->charSize().width()};
    // A point of the zoomed page lies on the page pixel it shows; of a page
    // drawn finely, on the first of the pixels under it.
    return CharAtPoint(document(), view_, page, point.x() * pixelRatio_ / zoom_,
                       point.y() * pixelRatio_ / zoom_);
}

// ---- The parts' events

std::optional<QPoint> PageView::menuPosition(const QContextMenuEvent& event) const {
    if (event.reason() != QContextMenuEvent::Mouse) {
        return page_->mapToGlobal(QPoint(8, 8));
    }
    if (!page_->rect().contains(page_->mapFromGlobal(event.globalPos()))) {
        return std::nullopt;
    }
    return event.globalPos();
}

bool PageView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == bar_ && event->type() == QEvent::ToolTip && view_.TopLine > 0 &&
        document().LineCount() > 0) {
        // Resting on the bar, the pointer is told where the page is.
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           LineOfText(view_.TopLine, document().LineCount()), bar_);
        return true;
    }
    if (watched == bar_ && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        // The Menu key opens the page's menu, the window's, even while the
        // bar has the focus: not the bar's own menu.
        QCoreApplication::sendEvent(window(), event);
        return true;
    }
    if (watched == page_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
         event->type() == QEvent::MouseButtonRelease)) {
        return selection_->mouseEvent(*static_cast<QMouseEvent*>(event), page_->size(),
                                      view_.Vertical);
    }
    if (watched == page_ && event->type() == QEvent::Wheel) {
        // The scroll bar's own wheel handling: as many lines a notch as the
        // desktop's setting says, fractions of a notch added up, and every
        // move raises ScrollBar1Change.
        QCoreApplication::sendEvent(bar_, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
