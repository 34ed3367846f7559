// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractSlider>
#include <optional>

class QKeyEvent;

namespace tessavue {

// The scroll bar's move for a key pressed over the main window: the arrows
// Up and Down one line, Page Up and Page Down one page step, Home and End
// (with or without Ctrl) to the first and the last line. Other keys, and
// these with other modifiers, are not the page's.
std::optional<QAbstractSlider::SliderAction> ScrollActionFor(const QKeyEvent& key);

} // namespace tessavue
