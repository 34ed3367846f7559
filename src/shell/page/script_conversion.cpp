// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/script_conversion.h"

#include "text/encoding/to_gb2312.h"

#include <QMetaObject>
#include <utility>

using namespace tessavue;

// Runs one conversion on a thread started by the constructor and hands the outcome over under a
// mutex. The thread stores either the form or the exception, marks it made, wakes a waiter and
// queues the finished signal. The owner then collects with take(), directly or after waitFor().
ScriptConversion::ScriptConversion(Document text, encoding::Script script,
                                   encoding::WrittenScript written, QObject* parent)
    : QObject(parent), script_(script), thread_([this, text = std::move(text), written]() mutable {
          convert(std::move(text), written);
      }) {}

ScriptConversion::~ScriptConversion() {
    stop_ = true;
    thread_.join();
}

void ScriptConversion::convert(Document text, encoding::WrittenScript written) {
    std::shared_ptr<const encoding::ScriptForm> form;
    std::exception_ptr failure;
    try {
        form = std::make_shared<const encoding::ScriptForm>(encoding::MakeScriptForm(
            text, script_, written, encoding::ConversionThreads(), &stop_));
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        form_ = std::move(form);
        failure_ = failure;
        made_ = true;
    }
    madeChanged_.notify_all();
    // Queued, so the signal is emitted on the thread this object belongs to, not on the converting
    // one.
    QMetaObject::invokeMethod(this, &ScriptConversion::finished, Qt::QueuedConnection);
}

bool ScriptConversion::waitFor(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex_);
    return madeChanged_.wait_for(lock, time, [this] { return made_; });
}

std::shared_ptr<const encoding::ScriptForm> ScriptConversion::take() {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (failure_) {
        // The exchange clears the failure: it is raised once, and later calls return the null
        // form.
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
    return made_ ? form_ : nullptr;
}
