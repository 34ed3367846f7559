// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

namespace tessavue {

// Reports how many bytes of memory the system can still give, or -1 when it
// cannot tell.
using MemoryProbe = std::function<std::int64_t()>;

// What the system reports as available (MemAvailable of /proc/meminfo).
std::int64_t systemAvailableMemory();

} // namespace tessavue
