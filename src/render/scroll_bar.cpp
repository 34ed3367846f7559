// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/scroll_bar.h"

#include "base/run_time_error.h"

namespace tessavue {

void CheckScrollBarMax(int max) {
    // A maximum of 1 passes; the 0 of an empty text throws.
    if (max < ScrollBar::Min) {
        throw RunTimeError(errors::ScrollbarOutOfRange);
    }
}

} // namespace tessavue
