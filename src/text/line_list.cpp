// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/line_list.h"

#include "text/run_time_error.h"

namespace tessavue {

void LineList::grow() {
    const std::int32_t newRoom = grownRoom(room_);
    if (newRoom > MaxRoom) {
        throw RunTimeError(errors::ListIndexOutOfBounds);
    }
    room_ = newRoom;
}

void LineList::clear() noexcept {
    std::vector<std::int32_t>().swap(entries_);
    room_ = 0;
}

} // namespace tessavue
