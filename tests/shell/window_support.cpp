// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_support.h"

#include "form1.h"

#include <QAction>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace tessavue::testing {

// Starts the real main window for a test and reaches its menu actions and scroll bar by object
// name. A window that start-up ended comes back unshown, with terminated() true, so a test can
// check that before driving it.
std::unique_ptr<TForm1> startViewer() {
    auto window = std::make_unique<TForm1>();
    if (!window->terminated()) {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    return window;
}

void trigger(TForm1& window, const char* action) {
    QAction* item = window.findChild<QAction*>(QString::fromLatin1(action));
    ASSERT_NE(item, nullptr) << action;
    item->trigger();
}

QScrollBar& scrollBar(TForm1& window) {
    return *window.findChild<QScrollBar*>(QStringLiteral("ScrollBar1"));
}

} // namespace tessavue::testing
