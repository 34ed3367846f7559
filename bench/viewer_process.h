// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A measured program started in a run folder, reporting one line.
#include "process_probe.h"
#include "run_folder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tessavue::bench {

// The line a started program prints: "<what> <value> peak <kB>".
struct Report {
    std::int64_t started = 0; // when the process was started
    std::string what;
    long long value = 0;
    long peakKilobytes = 0;
};

// Starts `program` in `folder`, with its "config" subfolder as
// XDG_CONFIG_HOME, and reads the one line it prints. Raises
// std::runtime_error when it cannot be started or fails.
Report runInFolder(const RunFolder& folder, const std::string& program,
                   const std::vector<std::string>& args);

} // namespace tessavue::bench
