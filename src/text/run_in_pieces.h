// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace tessavue {

// Runs lay(i) for each piece i of `count` on up to `threads` threads at
// once (this one among them), each taking the next piece left, and raises
// the first piece's failure, in the pieces' order, once all have ended.
// The layouts of long texts share it.
template <class Lay> void RunInPieces(std::size_t count, std::size_t threads, const Lay& lay) {
    std::vector<std::exception_ptr> failures(count);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                lay(i);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> workers;
    for (std::size_t i = 1; i < std::min(count, threads); ++i) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

} // namespace tessavue
