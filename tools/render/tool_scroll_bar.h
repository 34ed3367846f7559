#pragma once

#include "render/page_view.h"
#include "render/scroll_bar.h"

namespace tessavue::render_cli {

// The viewer's scroll bar without a window: the position stays between 1 and
// the maximum, and every change of it runs the page's change handler at once.
class ToolScrollBar : public ScrollBar {
public:
    ToolScrollBar(Drawing& drawing, ViewState& view) : drawing_(drawing), view_(view) {}

    void setMax(int max) override;
    void setPageStep(int step) override { pageStep_ = step; }
    void setPosition(int position) override;
    int position() const override { return position_; }

    int max() const { return max_; }
    int pageStep() const { return pageStep_; }

private:
    void moveTo(int position);

    Drawing& drawing_;
    ViewState& view_;
    // As the viewer's scroll bar starts.
    int max_ = 100;
    int pageStep_ = 24;
    int position_ = 1;
};

} // namespace tessavue::render_cli
