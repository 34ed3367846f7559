// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readings that the benchmarks and the programs they start share, without
// Qt.
#include <cstdint>

namespace tessavue::bench {

// CLOCK_MONOTONIC in nanoseconds: the same clock in the benchmark and in the
// programs it starts, so their readings can be subtracted.
std::int64_t monotonicNanoseconds();

// The process's peak resident memory (VmHWM) in kilobytes.
long peakResidentKilobytes();

} // namespace tessavue::bench
