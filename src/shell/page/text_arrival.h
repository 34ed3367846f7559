// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/encoding/text_in_parts.h"

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The rest of a text opened in parts, read, converted and laid out on a
// thread of its own while the window shows its beginning and takes the
// reader's keys. Each part that comes is kept for the window, which is told
// by `arrived` on its own thread and takes them in order. Destroyed, it
// stops after the part it is making and waits for its thread: a second open
// cancels the first cleanly.
class TextArrival : public QObject {
    Q_OBJECT

public:
    explicit TextArrival(std::unique_ptr<tessavue::encoding::TextInParts> parts);
    ~TextArrival() override;
    TextArrival(const TextArrival&) = delete;
    TextArrival& operator=(const TextArrival&) = delete;

    // Starts making the parts, once `arrived` is connected; again, nothing.
    void start();

    struct Taken {
        std::vector<tessavue::encoding::ArrivedPart> parts;
        // Set once the last part has come: the text is whole, or ends where
        // a read failed, with `failure` what that read raised.
        bool finished = false;
        std::exception_ptr failure;
    };
    // The parts that came since the last call.
    Taken take();
    // Waits until the last part has come (started first, if need be), with
    // the busy cursor once that takes long; `givenUp` is asked now and then,
    // and a true ends the wait before the last part. Returns whether it came.
    bool waitForLast(const std::function<bool()>& givenUp);
    // Whether the file was cut to fit; final once the last part has come.
    const tessavue::LoadReport& report() const { return parts_->report(); }

signals:
    void arrived();

private:
    void makeParts();
    void keep(tessavue::encoding::ArrivedPart part);

    std::unique_ptr<tessavue::encoding::TextInParts> parts_;
    std::mutex mutex_;
    std::condition_variable finishedChanged_;
    std::vector<tessavue::encoding::ArrivedPart> waiting_;
    bool finished_ = false;
    std::exception_ptr failure_;
    std::atomic<bool> cancelled_{false};
    std::thread thread_;
};
