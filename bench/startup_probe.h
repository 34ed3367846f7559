// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the start-up benchmark's child programs report: the moment their
// window's first complete frame is done, and their peak memory.
#include "process_probe.h"

#include <QApplication>
#include <cstdint>
#include <functional>

namespace tessavue::bench {

// Calls `done` once the next frame is complete: after the first paint event
// from now, when the event loop comes round again (the painted widgets have
// been flushed to the window by then).
void afterNextFrame(QApplication& app, std::function<void()> done);

// The same for the first paint event at which `ready` holds: the frame that
// shows what it asks for.
void afterFrameOnceReady(QApplication& app, std::function<bool()> ready,
                         std::function<void()> done);

} // namespace tessavue::bench
