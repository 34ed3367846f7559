// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/line_list.h"

#include "text/run_time_error.h"

namespace tessavue {

void LineList::append(std::int32_t start) {
    if (!limited_) {
        entries_.push_back(start);
        return;
    }
    if (count() == room_) {
        const std::int32_t newRoom = grownRoom(room_);
        if (newRoom > MaxRoom) {
            throw RunTimeError(errors::ListIndexOutOfBounds);
        }
        room_ = newRoom;
    }
    entries_.push_back(start);
}

void LineList::clear() noexcept {
    std::vector<std::int32_t>().swap(entries_);
    room_ = 0;
}

} // namespace tessavue
