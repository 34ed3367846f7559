// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/text_arrival.h"

#include "page/busy_work.h"

#include <sys/resource.h>
#include <unistd.h>

using tessavue::encoding::ArrivedPart;

namespace {

// The rest's niceness: the window's thread gets most of a busy core.
constexpr int BehindTheWindow = 10;

} // namespace

TextArrival::TextArrival(std::unique_ptr<tessavue::encoding::TextInParts> parts)
    : parts_(std::move(parts)) {
    parts_->cancelWhen(cancelled_);
}

TextArrival::~TextArrival() {
    cancelled_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
}

void TextArrival::start() {
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { makeParts(); });
    }
}

void TextArrival::makeParts() {
    // Behind the window's own work: the page the reader sees and the keys
    // come first, and the threads this one starts for the rest inherit it.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), BehindTheWindow);
    try {
        while (!cancelled_) {
            ArrivedPart part = parts_->next();
            const bool whole = part.whole;
            keep(std::move(part));
            if (whole) {
                break;
            }
        }
    } catch (const tessavue::encoding::TextInParts::Cancelled&) {
        // Nobody waits for the rest any more.
        return;
    } catch (...) {
        const std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
    }
    if (failure_) {
        try {
            keep(parts_->endAfterFailure());
        } catch (...) {
            // The text ends with the last part that came.
        }
    }
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    finishedChanged_.notify_all();
    emit arrived();
}

void TextArrival::keep(ArrivedPart part) {
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(part));
    }
    emit arrived();
}

TextArrival::Taken TextArrival::take() {
    const std::lock_guard lock(mutex_);
    Taken taken;
    taken.parts = std::move(waiting_);
    waiting_.clear();
    taken.finished = finished_;
    taken.failure = failure_;
    return taken;
}

bool TextArrival::waitForLast(const std::function<bool()>& givenUp) {
    start();
    // A tenth of a second between looks at what the reader does.
    constexpr std::chrono::milliseconds Look{50};
    bool whole = false;
    WaitShowingBusy([&](std::chrono::milliseconds time) {
        {
            std::unique_lock lock(mutex_);
            if (finishedChanged_.wait_for(lock, std::min(time, Look),
                                          [this] { return finished_; })) {
                whole = true;
                return true;
            }
        }
        return givenUp();
    });
    return whole;
}
