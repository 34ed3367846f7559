// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/growing_room.h"

#include "base/run_time_error.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace tessavue::encoding {
namespace {

// Holds a growing text at a fixed address by reserving the whole range without access rights and
// opening it from the front as bytes are added. used_ <= usable_ <= reserved_ holds throughout,
// and the last two are whole pages, as mprotect and munmap work on pages.
std::size_t pageSize() {
    static const auto size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

// With pages of 4096 bytes, 1 and 4096 both give 4096, and 4097 gives 8192.
std::size_t roundUpToPage(std::size_t bytes) {
    return (bytes + pageSize() - 1) / pageSize() * pageSize();
}

// Memory is taken in large steps: each is a call to the system.
constexpr std::size_t Step = 16 * 1024 * 1024;

} // namespace

GrowingRoom::GrowingRoom(std::size_t most)
    : reserved_(roundUpToPage(std::max<std::size_t>(most, 1))) {
    void* at = ::mmap(nullptr, reserved_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) {
        throw RunTimeError(errors::OutOfMemory);
    }
    base_ = static_cast<std::uint8_t*>(at);
}

GrowingRoom::~GrowingRoom() {
    ::munmap(base_, reserved_);
}

void GrowingRoom::append(const std::uint8_t* bytes, std::size_t count) {
    std::memcpy(extend(count), bytes, count);
}

std::uint8_t* GrowingRoom::extend(std::size_t count) {
    if (used_ + count > usable_) {
        const std::size_t wanted =
            std::min(reserved_, roundUpToPage(std::max(used_ + count, usable_ + Step)));
        // The cap at reserved_ can leave wanted too small for the request; throwing here leaves
        // usable_ and used_ as they were.
        if (used_ + count > wanted ||
            ::mprotect(base_ + usable_, wanted - usable_, PROT_READ | PROT_WRITE) != 0) {
            throw RunTimeError(errors::OutOfMemory);
        }
        usable_ = wanted;
    }
    std::uint8_t* at = base_ + used_;
    used_ += count;
    return at;
}

void GrowingRoom::trim() {
    // An empty room keeps one page, so base_ stays mapped for the destructor to release.
    const std::size_t kept = roundUpToPage(std::max<std::size_t>(used_, 1));
    if (kept < reserved_) {
        ::munmap(base_ + kept, reserved_ - kept);
        reserved_ = kept;
        usable_ = std::min(usable_, kept);
    }
}

} // namespace tessavue::encoding
