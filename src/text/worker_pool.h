// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>

namespace tessavue {

// Threads kept for the work a long text does on every core (its layout, its
// conversion, the scans of detection): starting a dozen threads for each
// round of that work costs more than a round of a few megabytes takes. A
// task posted runs on the first thread free, in the order posted; the
// threads are started when first needed and live as long as the program.
// Work must never wait for a task that has not started: RunInPieces, its
// one user, does the pieces itself when no thread is free.
class WorkerPool {
public:
    static WorkerPool& shared();

    void post(std::function<void()> task);

private:
    WorkerPool();
    struct State;
    State* state_;
};

} // namespace tessavue
