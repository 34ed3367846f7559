// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/worker_pool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tessavue {

struct WorkerPool::State {
    std::mutex lock;
    std::condition_variable posted;
    std::deque<std::function<void()>> tasks;
    std::size_t threads = 0;
    // Threads inside the wait below. A notified thread still counts until it has the lock again,
    // and its task is still queued until then too.
    std::size_t idle = 0;
    std::size_t most = 1;

    void serve() {
        std::unique_lock held(lock);
        for (;;) {
            ++idle;
            posted.wait(held, [this] { return !tasks.empty(); });
            --idle;
            std::function<void()> task = std::move(tasks.front());
            tasks.pop_front();
            // The task runs unlocked, so that others can post and take tasks meanwhile.
            held.unlock();
            task();
            held.lock();
        }
    }
};

WorkerPool::WorkerPool() : state_(new State) {
    // hardware_concurrency() may return 0, which the clamp turns into one thread.
    state_->most = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 64);
}

WorkerPool& WorkerPool::shared() {
    // Never destroyed: its threads may still serve while the program ends.
    static WorkerPool* const pool = new WorkerPool;
    return *pool;
}

void WorkerPool::post(std::function<void()> task) {
    State& s = *state_;
    const std::lock_guard held(s.lock);
    s.tasks.push_back(std::move(task));
    // With one idle thread and two queued tasks another thread starts; with one of each none does.
    // A new thread tests the queue before sleeping, so it cannot miss this task.
    if (s.idle < s.tasks.size() && s.threads < s.most) {
        ++s.threads;
        std::thread([&s] { s.serve(); }).detach();
    }
    s.posted.notify_one();
}

} // namespace tessavue
