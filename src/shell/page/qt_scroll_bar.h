// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/scroll_bar.h"

class QScrollBar;

namespace tessavue {

// The page view's scroll bar on Qt's. QScrollBar takes a maximum below its
// minimum without complaint, so the refusal the page view relies on for an
// empty text is raised here. Changing the position emits valueChanged at
// once, inside the call, as the page view expects.
class QtScrollBar : public ScrollBar {
public:
    explicit QtScrollBar(QScrollBar& bar) : bar_(bar) {}

    void setMax(int max) override;
    void setPageStep(int step) override;
    void setPosition(int position) override;
    int position() const override;

private:
    QScrollBar& bar_;
};

} // namespace tessavue
