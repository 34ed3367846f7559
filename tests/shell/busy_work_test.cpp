// SPDX-License-Identifier: GPL-3.0-or-later
// Work that takes long shows the busy cursor while it runs, and only then.
#include "page/busy_work.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(BusyWork, LongWorkShowsTheBusyCursorWhileItRuns) {
    const int before = BusyCursorsShown();
    bool ran = false;
    RunShowingBusy([&ran] { ran = true; }, 200ms);
    EXPECT_TRUE(ran);
    EXPECT_EQ(BusyCursorsShown(), before) << "quick work changes nothing";

    RunShowingBusy([] { std::this_thread::sleep_for(300ms); }, 50ms);
    EXPECT_EQ(BusyCursorsShown(), before + 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer is itself again";
}

TEST(BusyWork, WhatTheWorkRaisesIsRaisedToTheWindow) {
    EXPECT_THROW(RunShowingBusy([] { throw std::runtime_error("cannot"); }), std::runtime_error);
    EXPECT_THROW(RunShowingBusy(
                     [] {
                         std::this_thread::sleep_for(100ms);
                         throw std::runtime_error("late");
                     },
                     10ms),
                 std::runtime_error);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Every piece of work runs on the same thread, away from the window's, and
// work that itself waits for work runs it there at once instead of waiting
// for its own thread.
TEST(BusyWork, OneThreadRunsAllTheWorkAndWorkWithinWorkRunsInPlace) {
    std::thread::id first;
    std::thread::id second;
    std::thread::id inner;
    RunShowingBusy([&first] { first = std::this_thread::get_id(); });
    RunShowingBusy([&second, &inner] {
        second = std::this_thread::get_id();
        RunShowingBusy([&inner] { inner = std::this_thread::get_id(); });
    });
    EXPECT_NE(first, std::this_thread::get_id());
    EXPECT_EQ(second, first);
    EXPECT_EQ(inner, first);
}

} // namespace
