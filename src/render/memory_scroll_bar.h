// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/scroll_bar.h"

#include <functional>

namespace tessavue {

// The page's scroll bar without a window, for tessavue-render and the tests:
// the position stays between 1 and the maximum, and every change of it runs
// `changed` at once, inside the call that made it, as the viewer's scroll
// bar raises its change event.
class MemoryScrollBar : public ScrollBar {
public:
    explicit MemoryScrollBar(std::function<void(int position)> changed)
        : changed_(std::move(changed)) {}

    void setMax(int max) override;
    void setPageStep(int step) override { pageStep_ = step; }
    void setPosition(int position) override { moveTo(position); }
    int position() const override { return position_; }

    int max() const { return max_; }
    int pageStep() const { return pageStep_; }

private:
    void moveTo(int position);

    std::function<void(int)> changed_;
    // As the viewer's scroll bar starts.
    int max_ = 100;
    int pageStep_ = 24;
    int position_ = 1;
};

} // namespace tessavue
