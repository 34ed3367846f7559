// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/document.h"
#include "text/encoding/script_form.h"

#include <QObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

// A whole text converted into a script on a thread of its own, while the
// page shows the stretch it converted first and takes the reader's keys.
// The page is told by `finished` on its own thread, or waits for it.
// Destroyed, it stops within a batch of the conversion and waits for its
// thread: a text replaced, or another script chosen, cancels it cleanly.
class ScriptConversion : public QObject {
    Q_OBJECT

public:
    // `text` shares the bytes and own characters of the text held, which
    // stay while the conversion holds them.
    ScriptConversion(tessavue::Document text, tessavue::encoding::Script script,
                     tessavue::encoding::WrittenScript written, QObject* parent = nullptr);
    ~ScriptConversion() override;
    ScriptConversion(const ScriptConversion&) = delete;
    ScriptConversion& operator=(const ScriptConversion&) = delete;

    tessavue::encoding::Script script() const { return script_; }
    // Waits up to `time` for the form to be made; whether it is.
    bool waitFor(std::chrono::milliseconds time);
    // The form once made (raising what the conversion raised), else null.
    std::shared_ptr<const tessavue::encoding::ScriptForm> take();

signals:
    void finished();

private:
    void convert(tessavue::Document text, tessavue::encoding::WrittenScript written);

    tessavue::encoding::Script script_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable madeChanged_;
    bool made_ = false;
    std::shared_ptr<const tessavue::encoding::ScriptForm> form_;
    std::exception_ptr failure_;
    // Last: it starts once the rest is there.
    std::thread thread_;
};
