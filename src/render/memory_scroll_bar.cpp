// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/memory_scroll_bar.h"

#include <algorithm>

namespace tessavue {

// Passes the old position through moveTo() again, so a lower maximum pulls it down and runs the
// callback, which already sees the new position.
void MemoryScrollBar::setMax(int max) {
    CheckScrollBarMax(max);
    max_ = max;
    moveTo(position_);
}

void MemoryScrollBar::moveTo(int position) {
    const int kept = std::clamp(position, Min, max_);
    if (kept != position_) {
        position_ = kept;
        if (changed_) {
            changed_(position_);
        }
    }
}

} // namespace tessavue
