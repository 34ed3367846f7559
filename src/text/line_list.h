// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace tessavue {

// The growing list that holds the line starts. Its room grows in the fixed
// steps the layout relies on (4 while below 5, 8 while below 9, then 16) and
// never passes MaxRoom entries, so it holds at most MaxLines lines; one more
// raises "List index out of bounds".
class LineList {
public:
    static constexpr std::int32_t MaxRoom = 16380;
    static constexpr std::int32_t MaxLines = 16368;

    // The room after the next growth step from `room`.
    static constexpr std::int32_t grownRoom(std::int32_t room) {
        if (room < 5) {
            return room + 4;
        }
        if (room < 9) {
            return room + 8;
        }
        return room + 16;
    }

    void append(std::int32_t start) {
        if (limited_ && count() == room_) {
            grow();
        }
        entries_.push_back(start);
    }
    // Without the limit: room for `count` entries in all, and a run of
    // entries appended at once.
    void reserve(std::size_t count) { entries_.reserve(count); }
    void appendAll(const std::vector<std::int32_t>& starts) {
        entries_.insert(entries_.end(), starts.begin(), starts.end());
    }
    // Without the limit the list grows as far as the text needs (the
    // reader's "No Line Limit"); with it, as above. Kept across clear().
    void setLimited(bool limited) noexcept { limited_ = limited; }
    bool limited() const noexcept { return limited_; }
    // Releases every entry and the room itself.
    void clear() noexcept;

    std::int32_t count() const noexcept { return static_cast<std::int32_t>(entries_.size()); }
    // The room the fixed steps have given the list so far.
    std::int32_t room() const noexcept { return room_; }
    // Entry `index`, counted from 0.
    std::int32_t at(std::int32_t index) const noexcept {
        return entries_[static_cast<std::size_t>(index)];
    }
    const std::int32_t* data() const noexcept { return entries_.data(); }

private:
    // The next growth step of the room; raises at the limit.
    void grow();

    // The room decides only where the list ends; the storage itself grows
    // geometrically, since growing it 16 entries at a time would copy the
    // table a thousand times for a large text.
    std::vector<std::int32_t> entries_;
    std::int32_t room_ = 0;
    bool limited_ = true;
};

} // namespace tessavue
