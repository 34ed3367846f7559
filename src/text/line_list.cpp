// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/line_list.h"

#include "base/run_time_error.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace tessavue {

std::int32_t LineList::room() const noexcept {
    // The steps from 0: 4, 8, 16, then every 16 on.
    if (count_ <= 8) {
        return count_ == 0 ? 0 : count_ <= 4 ? 4 : 8;
    }
    return (count_ + 15) / 16 * 16;
}

void LineList::makeRoom() {
    if (limited_ && count_ >= MaxLines) {
        throw RunTimeError(errors::ListIndexOutOfBounds);
    }
    ensureStorage(static_cast<std::size_t>(count_) + 1);
}

void LineList::ensureStorage(std::size_t needed) {
    if (needed <= capacity_) {
        return;
    }
    constexpr auto most = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    if (needed > most) {
        throw std::bad_alloc();
    }
    // The whole classic table at once: it is small.
    const std::size_t least = limited_ ? std::size_t{MaxLines} : std::size_t{64};
    resizeStorage(std::min(most, std::max({needed, 2 * capacity_, least})));
}

void LineList::resizeStorage(std::size_t capacity) {
    auto grown = std::make_unique_for_overwrite<std::int32_t[]>(capacity);
    if (count_ > 0) {
        std::memcpy(grown.get(), entries_.get(),
                    static_cast<std::size_t>(count_) * sizeof(std::int32_t));
    }
    entries_ = std::move(grown);
    capacity_ = capacity;
    placeStop();
}

void LineList::placeStop() noexcept {
    const auto storage = static_cast<std::int32_t>(capacity_);
    stop_ = limited_ ? std::min(storage, MaxLines) : storage;
}

void LineList::reserve(std::size_t count) {
    if (count > capacity_) {
        resizeStorage(count);
    }
}

void LineList::appendRun(const std::int32_t* run, std::size_t count) {
    std::size_t fitting = count;
    if (limited_) {
        fitting = std::min(count, static_cast<std::size_t>(std::max(0, MaxLines - count_)));
    }
    ensureStorage(static_cast<std::size_t>(count_) + fitting);
    if (fitting > 0) {
        std::memcpy(entries_.get() + count_, run, fitting * sizeof(std::int32_t));
        count_ += static_cast<std::int32_t>(fitting);
    }
    if (fitting < count) {
        throw RunTimeError(errors::ListIndexOutOfBounds);
    }
}

void LineList::clear() noexcept {
    entries_.reset();
    count_ = 0;
    capacity_ = 0;
    placeStop();
}

} // namespace tessavue
