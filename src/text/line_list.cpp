#include "text/line_list.h"

#include "text/run_time_error.h"

#include <algorithm>

namespace tessavue {

void LineList::append(std::int32_t start) {
    if (count_ == room_) {
        grow();
    }
    entries_[count_++] = start;
}

void LineList::clear() noexcept {
    entries_.reset();
    count_ = 0;
    room_ = 0;
}

void LineList::grow() {
    const std::int32_t newRoom = grownRoom(room_);
    if (newRoom > MaxRoom) {
        throw RunTimeError(errors::ListIndexOutOfBounds);
    }
    auto bigger = std::make_unique_for_overwrite<std::int32_t[]>(static_cast<std::size_t>(newRoom));
    std::copy_n(entries_.get(), count_, bigger.get());
    entries_ = std::move(bigger);
    room_ = newRoom;
}

} // namespace tessavue
