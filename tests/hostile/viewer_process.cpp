// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer_process.h"

#include "support/other_user.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/prctl.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSAVUE_LEAK_CHECK 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define TESSAVUE_LEAK_CHECK 1
#endif
#ifdef TESSAVUE_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace tessavue::testing {
namespace {

// The child ends with _exit, which skips the leak check of a normal exit.
bool noLeaks() {
#ifdef TESSAVUE_LEAK_CHECK
    return __lsan_do_recoverable_leak_check() == 0;
#else
    return true;
#endif
}

} // namespace

bool inViewerProcess(const std::function<void()>& body) {
    return runWithoutRootRights([&] {
        // Giving up root makes the process undumpable, and the leak check
        // must be able to stop its threads.
        ::prctl(PR_SET_DUMPABLE, 1);
        // A home the user may read: the open dialog starts there.
        ::setenv("HOME", ::testing::TempDir().c_str(), 1);
        bool passed = false;
        try {
            static int argc = 1;
            static char name[] = "hostile_tests";
            static char* argv[] = {name, nullptr};
            QApplication app(argc, argv);
            body();
            passed = !::testing::Test::HasFailure();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "exception: " << error.what();
        } catch (...) {
            ADD_FAILURE() << "unknown exception";
        }
        passed = noLeaks() && passed;
        std::fflush(nullptr);
        return passed;
    });
}

} // namespace tessavue::testing
