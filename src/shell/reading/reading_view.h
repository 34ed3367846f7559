// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile/settings.h"

#include <QList>
#include <QObject>

class AutoScroll;
class PageView;
class QAction;
class QKeyEvent;
class QMainWindow;

// How the page is viewed: "Zoom In" (Ctrl+Plus or Ctrl+=), "Zoom Out"
// (Ctrl+Minus) and "Actual Size" (Ctrl+0), kept as [Reading] Zoom; "Full
// Screen" (F11), the page alone on the whole screen; "Auto Scroll"
// (Ctrl+Shift+S), a line every [Reading] AutoScrollInterval, faster and
// slower on Ctrl+Up and Ctrl+Down.
class ReadingView : public QObject {
    Q_OBJECT

public:
    ReadingView(QMainWindow& window, PageView& page, tessavue::ReadingSettings& reading,
                QObject* parent = nullptr);

    QList<QAction*> commands() const;

    // The zoom the profile keeps, as the window starts.
    void showKeptZoom();
    // Kept, and the window grown to show the zoomed page's width where the
    // screen allows.
    void zoomTo(int zoom);
    void switchFullScreen();
    void leaveFullScreen();
    AutoScroll& autoScroll();
    // Ctrl+Up and Ctrl+Down while Auto Scroll runs, and Escape's order:
    // Auto Scroll, full screen, then the selection. True when taken.
    bool takeKey(const QKeyEvent& key);

private:
    void fitWindowToZoom();

    QMainWindow& window_;
    PageView& page_;
    tessavue::ReadingSettings& reading_;
    QList<QAction*> actions_;
    // Made on first use, once the profile has given its interval.
    AutoScroll* autoScroll_ = nullptr;
    // How the window was before full screen, to return to it.
    Qt::WindowStates windowedState_;
};
