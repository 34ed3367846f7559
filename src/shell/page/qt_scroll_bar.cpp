// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/qt_scroll_bar.h"

#include <QScrollBar>

namespace tessavue {

void QtScrollBar::setMax(int max) {
    // The check comes before the bar is touched, so a maximum it refuses by throwing leaves the
    // bar's old range standing.
    CheckScrollBarMax(max);
    bar_.setMaximum(max);
}

void QtScrollBar::setPageStep(int step) {
    bar_.setPageStep(step);
}

void QtScrollBar::setPosition(int position) {
    bar_.setValue(position);
}

int QtScrollBar::position() const {
    return bar_.value();
}

} // namespace tessavue
