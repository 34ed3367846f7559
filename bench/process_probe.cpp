// SPDX-License-Identifier: GPL-3.0-or-later
#include "process_probe.h"

#include <ctime>
#include <fstream>
#include <string>

namespace tessavue::bench {

// Takes stateless readings of the monotonic clock and of the kernel's peak-memory record for the
// calling process.
std::int64_t monotonicNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

long peakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        if (key == "VmHWM:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    }
    // Reached when no VmHWM entry turns up, including when the status file cannot be opened.
    return -1;
}

} // namespace tessavue::bench
