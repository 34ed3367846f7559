/*
 * Keeps the scroll position between Min and max_, calling FollowScrollBar only when it really
 * changes; setMax(20) at position 50 moves to 20.
 */
#include "tool_scroll_bar.h"

#include <algorithm>

namespace tessavue::render_cli {

void ToolScrollBar::setMax(int max) {
    CheckScrollBarMax(max);
    max_ = max;
    moveTo(position_);
}

void ToolScrollBar::setPosition(int position) {
    moveTo(position);
}

void ToolScrollBar::moveTo(int position) {
    const int kept = std::clamp(position, Min, max_);
    if (kept != position_) {
        position_ = kept;
        FollowScrollBar(drawing_, view_, position_);
    }
}

} // namespace tessavue::render_cli
