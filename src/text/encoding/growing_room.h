// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace tessavue::encoding {

// The room a converted text is written into as it is made. Its address is
// reserved for the most the conversion can make at once, so the part the
// window shows never moves, and memory is taken as the text grows: a
// reservation alone takes none, and the room past the text's end goes back
// at the end. No allocator of the C++ library keeps an address while it
// grows, so this one is made from the system's mappings.
class GrowingRoom {
public:
    // Reserves room for `most` bytes; raises RunTimeError (out of memory)
    // when the system has no such range.
    explicit GrowingRoom(std::size_t most);
    ~GrowingRoom();
    GrowingRoom(const GrowingRoom&) = delete;
    GrowingRoom& operator=(const GrowingRoom&) = delete;

    std::uint8_t* data() const { return base_; }
    std::size_t size() const { return used_; }
    // The most it can hold.
    std::size_t capacity() const { return reserved_; }

    // Appends `count` bytes; raises RunTimeError (out of memory) past the
    // room reserved or when the system gives no more memory.
    void append(const std::uint8_t* bytes, std::size_t count);
    // The same without the bytes: the room grows by `count` bytes, for the
    // caller to fill (from several threads at once), at the address given.
    std::uint8_t* extend(std::size_t count);
    // Gives back the room past the text.
    void trim();

private:
    std::uint8_t* base_ = nullptr;
    std::size_t reserved_ = 0;
    std::size_t usable_ = 0;
    std::size_t used_ = 0;
};

} // namespace tessavue::encoding
