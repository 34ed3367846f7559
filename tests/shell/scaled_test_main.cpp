// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the scaled-screen tests inside a QApplication made as the viewer
// makes its own: with the screen's scale rounded to a whole factor first.
#include "page/screen_scale.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> app;
    if (!::testing::GTEST_FLAG(list_tests)) {
        RoundScreenScale();
        app = std::make_unique<QApplication>(argc, argv);
    }
    return RUN_ALL_TESTS();
}
