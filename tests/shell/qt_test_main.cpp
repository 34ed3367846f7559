// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the tests inside a QApplication, as the viewer runs. Listing the
// tests needs no display, so the build can discover them anywhere.
#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> app;
    if (!::testing::GTEST_FLAG(list_tests)) {
        app = std::make_unique<QApplication>(argc, argv);
    }
    return RUN_ALL_TESTS();
}
