// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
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
    static_assert(MaxLines % 16 == 0 && MaxLines <= MaxRoom && MaxLines + 16 > MaxRoom,
                  "the last step of 16 that fits in MaxRoom");

    void append(std::int32_t start) {
        if (count_ >= stop_) [[unlikely]] {
            makeRoom();
        }
        entries_[static_cast<std::size_t>(count_++)] = start;
    }
    // `count` entries at once, as as many appends: with the limit, those
    // that fit go in before the one past it raises.
    void appendRun(const std::int32_t* run, std::size_t count);
    // Without the limit the list grows as far as the text needs (the
    // reader's "No Line Limit"); with it, as above. Kept across clear().
    void setLimited(bool limited) noexcept {
        limited_ = limited;
        placeStop();
    }
    bool limited() const noexcept { return limited_; }
    // Releases every entry and the room itself.
    void clear() noexcept;

    // Without the limit, for a layout in pieces: room for `capacity`
    // entries that the pieces write into directly, each in a stretch of its
    // own; nothing is counted yet. Room that is never written takes no
    // memory, so the room may be as large as the most lines a piece could
    // have.
    std::int32_t* spreadRoom(std::size_t capacity);
    // The stretches written, as (first index, count) in the text's order,
    // moved down one after another to become the entries; the room past
    // them goes back to the system.
    void joinSpread(const std::vector<std::pair<std::size_t, std::size_t>>& stretches);

    // Room for `capacity` entries at once, for a table that is to grow to
    // about that: room never written takes no memory, and the entries are
    // not copied as they grow into it. Without the limit only; where the
    // system will not give so much, the table grows step by step.
    void reserve(std::size_t capacity) noexcept;

    std::int32_t count() const noexcept { return count_; }
    // The room the fixed steps have given the list so far: entries are only
    // ever appended, so it follows from their count.
    std::int32_t room() const noexcept;
    // Entry `index`, counted from 0.
    std::int32_t at(std::int32_t index) const noexcept {
        return entries_[static_cast<std::size_t>(index)];
    }
    const std::int32_t* data() const noexcept { return entries_.get(); }

private:
    // Makes room for one more entry: raises at the limit, else grows the
    // storage. The room decides only where the list ends; the storage grows
    // geometrically, since growing it 16 entries at a time would copy the
    // table a thousand times for a large text.
    void makeRoom();
    // Storage for at least `needed` entries, grown geometrically.
    void ensureStorage(std::size_t needed);
    void resizeStorage(std::size_t capacity);
    // The entries moved into `grown`, which holds `capacity`.
    void adoptStorage(std::unique_ptr<std::int32_t[]> grown, std::size_t capacity) noexcept;
    // Where the next append must stop to make room first.
    void placeStop() noexcept;
    // Gives the system back the room past the last entry.
    void releaseUnused() noexcept;

    std::unique_ptr<std::int32_t[]> entries_;
    std::int32_t count_ = 0;
    std::size_t capacity_ = 0;
    std::int32_t stop_ = 0;
    bool limited_ = true;
};

} // namespace tessavue
