// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/system_calls.h"

namespace tessavue::testing {

// Gives the file layer the system calls of a test for as long as it lives,
// then the system's own again. Replace a field of calls() to make that call
// fail, or to do something between two steps of the code under test.
class SystemCallFaults {
public:
    SystemCallFaults() = default;
    ~SystemCallFaults() { files::systemCalls() = files::realSystemCalls(); }
    SystemCallFaults(const SystemCallFaults&) = delete;
    SystemCallFaults& operator=(const SystemCallFaults&) = delete;

    files::SystemCalls& calls() { return files::systemCalls(); }
};

} // namespace tessavue::testing
