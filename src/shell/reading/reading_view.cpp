// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/reading_view.h"

#include "page/client_area.h"
#include "page/screen_scale.h"
#include "reading/auto_scroll.h"

#include <QAction>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <functional>

using namespace tessavue;

// Builds the zoom, full screen and Auto Scroll commands and carries them out on the page and its
// window. The actions made here go through page_.run to zoomTo, switchFullScreen and the scroller,
// while keys that have no action come in through takeKey. The zoom and the scroll interval live in
// the shared reading_ settings, marked Dirty when a command changes them. showKeptZoom needs those
// settings read beforehand.
ReadingView::ReadingView(QMainWindow& window, PageView& page, ReadingSettings& reading,
                         QObject* parent)
    : QObject(parent), window_(window), page_(page), reading_(reading) {
    const auto command = [this](const QString& text, const char* name, QKeySequence key,
                                std::function<void()> handler) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this,
                [this, handler = std::move(handler)] { page_.run(handler); });
        actions_.append(action);
        return action;
    };
    QAction* zoomIn = command(tr("Zoom In"), "zoomIn", QKeySequence(Qt::CTRL | Qt::Key_Plus),
                              [this] { zoomTo(reading_.Zoom + 1); });
    // Ctrl+= too: on most keyboards + is = with Shift.
    zoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    command(tr("Zoom Out"), "zoomOut", QKeySequence(Qt::CTRL | Qt::Key_Minus),
            [this] { zoomTo(reading_.Zoom - 1); });
    command(tr("Actual Size"), "actualSize", QKeySequence(Qt::CTRL | Qt::Key_0),
            [this] { zoomTo(1); });
    command(tr("Full Screen"), "fullScreen", QKeySequence(Qt::Key_F11),
            [this] { switchFullScreen(); });
    command(tr("Auto Scroll"), "autoScroll", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
            [this] { autoScroll().toggle(); });
}

QList<QAction*> ReadingView::commands() const {
    return actions_;
}

// Goes around zoomTo, which would mark the settings dirty though the reader chose nothing. A kept
// zoom of 1 is not passed on, so the page must start at 1.
void ReadingView::showKeptZoom() {
    if (reading_.Zoom != 1) {
        page_.setZoom(reading_.Zoom);
        fitWindowToZoom();
    }
}

void ReadingView::zoomTo(int zoom) {
    zoom = std::clamp(zoom, ReadingSettings::MinZoom, ReadingSettings::MaxZoom);
    // Zoom Out at MinZoom is clamped back to MinZoom and ends here, leaving Dirty alone. The
    // page's own zoom is compared too, as it can still differ from the kept one.
    if (zoom == reading_.Zoom && zoom == page_.zoom()) {
        return;
    }
    reading_.Zoom = zoom;
    reading_.Dirty = true;
    page_.setZoom(zoom);
    fitWindowToZoom();
}

void ReadingView::fitWindowToZoom() {
    // The width a line takes, zoomed, with the margins and the scroll bar;
    // the window only grows, never past the screen.
    const int wanted = page_.lineWidth() * page_.zoom() + ScrollBarRoom;
    const int grow = wanted - page_.width();
    if (grow <= 0 || window_.isFullScreen() || window_.isMaximized()) {
        return;
    }
    window_.resize(window_.width() + grow, window_.height());
    if (const QScreen* screen = window_.screen()) {
        FitOnScreen(window_, screen->availableGeometry());
    }
}

void ReadingView::switchFullScreen() {
    if (window_.isFullScreen()) {
        leaveFullScreen();
        return;
    }
    // Must be read before showFullScreen changes it; leaveFullScreen sets it again, so a maximized
    // window comes back maximized.
    windowedState_ = window_.windowState();
    window_.menuBar()->hide();
    page_.setAlone(true, page_.lineWidth());
    window_.showFullScreen();
}

void ReadingView::leaveFullScreen() {
    if (!window_.isFullScreen()) {
        return;
    }
    page_.setAlone(false, 0);
    window_.menuBar()->show();
    window_.setWindowState(windowedState_);
}

AutoScroll& ReadingView::autoScroll() {
    if (autoScroll_ == nullptr) {
        autoScroll_ = new AutoScroll(page_, reading_.AutoScrollInterval, [this](int interval) {
            reading_.AutoScrollInterval = interval;
            reading_.Dirty = true;
        });
    }
    return *autoScroll_;
}

bool ReadingView::takeKey(const QKeyEvent& key) {
    if (key.modifiers() == Qt::ControlModifier &&
        (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down)) {
        return key.key() == Qt::Key_Up ? autoScroll().faster() : autoScroll().slower();
    }
    if (key.key() != Qt::Key_Escape || key.modifiers() != Qt::NoModifier) {
        return false;
    }
    // One Escape does one thing: with the scroller running in full screen, the first press only
    // stops the scrolling. Escape without modifiers counts as taken even when nothing is selected.
    if (autoScroll().running()) {
        autoScroll().stopScrolling();
    } else if (window_.isFullScreen()) {
        page_.run([this] { leaveFullScreen(); });
    } else {
        page_.run([this] { page_.selectNothing(); });
    }
    return true;
}
