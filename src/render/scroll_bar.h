// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tessavue {

// The page's vertical scroll bar as the page view drives it. The shell's
// implementation wraps the toolkit's scroll bar; as there, every change of
// position (the program's own included) raises the change event at once,
// inside the call that changed it.
class ScrollBar {
public:
    static constexpr int Min = 1;

    virtual ~ScrollBar() = default;
    // Raises "Scrollbar property out of range" for a maximum below Min
    // (see CheckScrollBarMax).
    virtual void setMax(int max) = 0;
    virtual void setPageStep(int step) = 0;
    virtual void setPosition(int position) = 0;
    virtual int position() const = 0;
};

// Raises RunTimeError "Scrollbar property out of range" when `max` lies below
// the scroll bar's minimum of 1, as for an empty text.
void CheckScrollBarMax(int max);

} // namespace tessavue
