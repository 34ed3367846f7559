// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace tessavue {

// Runs lay(i) for each piece i of `count` on up to `threads` threads at
// once (this one among them, the others the shared WorkerPool's), each
// taking the next piece left, and raises the first piece's failure, in the
// pieces' order, once all have ended. Helpers that have not started when
// this thread has run out of pieces are not waited for: they find the work
// closed and end. The layouts, conversions and scans of long texts share it.
template <class Lay> void RunInPieces(std::size_t count, std::size_t threads, const Lay& lay) {
    struct Job {
        std::atomic<std::size_t> next{0};
        std::mutex lock;
        std::condition_variable left;
        std::size_t inside = 0;
        bool closed = false;
    };
    const auto job = std::make_shared<Job>();
    std::vector<std::exception_ptr> failures(count);
    const auto work = [&lay, &failures, count, &job = *job] {
        for (std::size_t i = job.next++; i < count; i = job.next++) {
            try {
                lay(i);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        }
    };
    for (std::size_t i = 1; i < std::min(count, threads); ++i) {
        WorkerPool::shared().post([job, work] {
            {
                const std::lock_guard held(job->lock);
                if (job->closed) {
                    return;
                }
                ++job->inside;
            }
            work();
            const std::lock_guard held(job->lock);
            --job->inside;
            job->left.notify_all();
        });
    }
    work();
    {
        std::unique_lock held(job->lock);
        job->closed = true;
        job->left.wait(held, [&job] { return job->inside == 0; });
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

} // namespace tessavue
