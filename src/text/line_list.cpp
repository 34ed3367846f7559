// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/line_list.h"

#include "base/run_time_error.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace tessavue {

std::int32_t LineList::room() const noexcept {
    // The steps from 0: 4, 8, 16, then every 16 on.
    if (count_ <= 8) {
        return count_ == 0 ? 0 : count_ <= 4 ? 4 : 8;
    }
    // Integer division rounds up to a multiple of 16: 16 stays 16, 17 gives 32.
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
    // With the limit, an empty list takes all 16368 entries at its first append; without it,
    // single appends step through 64, 128, 256.
    resizeStorage(std::min(most, std::max({needed, 2 * capacity_, least})));
}

void LineList::resizeStorage(std::size_t capacity) {
    adoptStorage(std::make_unique_for_overwrite<std::int32_t[]>(capacity), capacity);
}

void LineList::adoptStorage(std::unique_ptr<std::int32_t[]> grown, std::size_t capacity) noexcept {
    if (count_ > 0) {
        std::memcpy(grown.get(), entries_.get(),
                    static_cast<std::size_t>(count_) * sizeof(std::int32_t));
    }
    entries_ = std::move(grown);
    capacity_ = capacity;
    placeStop();
}

// Folds the storage and the line limit into one bound, so append() makes a single comparison; it
// must be redone whenever capacity_ or limited_ changes.
void LineList::placeStop() noexcept {
    const auto storage = static_cast<std::int32_t>(capacity_);
    stop_ = limited_ ? std::min(storage, MaxLines) : storage;
}

void LineList::appendRun(const std::int32_t* run, std::size_t count) {
    std::size_t fitting = count;
    if (limited_) {
        // With 16360 lines held and a run of 20, 8 go in before the raise below. The max keeps a
        // list that passed MaxLines before the limit was set from yielding a negative, hence huge,
        // count.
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

void LineList::reserve(std::size_t capacity) noexcept {
    constexpr auto most = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    capacity = std::min(capacity, most);
    if (limited_ || capacity <= capacity_) {
        return;
    }
    // A null leaves the list as it was; a throwing new would end the program in this noexcept
    // method.
    std::unique_ptr<std::int32_t[]> grown(new (std::nothrow) std::int32_t[capacity]);
    if (grown) {
        adoptStorage(std::move(grown), capacity);
    }
}

std::int32_t* LineList::spreadRoom(std::size_t capacity) {
    // The old block goes before the new one is made, and the zero count_ leaves adoptStorage()
    // nothing to copy.
    entries_.reset();
    count_ = 0;
    capacity_ = 0;
    resizeStorage(capacity);
    return entries_.get();
}

void LineList::joinSpread(const std::vector<std::pair<std::size_t, std::size_t>>& stretches) {
    std::size_t count = 0;
    for (const auto& [first, length] : stretches) {
        // Stretches (0, 3) and (10, 2) become entries 0 to 4. They must ascend without
        // overlapping, or a move would overwrite entries still waiting.
        if (first != count && length > 0) {
            std::memmove(entries_.get() + count, entries_.get() + first,
                         length * sizeof(std::int32_t));
        }
        count += length;
    }
    count_ = static_cast<std::int32_t>(count);
    releaseUnused();
}

void LineList::releaseUnused() noexcept {
    // Whole pages past the last entry, written by the pieces before their
    // entries moved down, are given back; the room stays mapped and reads
    // as zeros.
    const auto pageBytes = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto used = reinterpret_cast<std::uintptr_t>(entries_.get() + count_);
    const auto end = reinterpret_cast<std::uintptr_t>(entries_.get() + capacity_);
    // Rounded inwards, as the pages at either end may hold entries or other data: with 4096-byte
    // pages, 10000 to 20000 gives 12288 to 16384.
    const std::uintptr_t first = (used + pageBytes - 1) & ~(pageBytes - 1);
    const std::uintptr_t last = end & ~(pageBytes - 1);
    if (last > first) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    }
}

void LineList::clear() noexcept {
    entries_.reset();
    count_ = 0;
    capacity_ = 0;
    // With stop_ back at 0 the next append() must go through makeRoom() before it writes.
    placeStop();
}

} // namespace tessavue
