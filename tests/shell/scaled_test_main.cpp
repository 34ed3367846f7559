// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the scaled-screen tests inside a QApplication made as the viewer
// makes its own: with the screen's scale rounded to a whole factor first,
// the scale given by --scale=F or QT_SCALE_FACTOR.
#include "page/screen_scale.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // --scale=F: the screen's scale factor for this run, as QT_SCALE_FACTOR.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scale=", 8) == 0) {
            ::setenv("QT_SCALE_FACTOR", argv[i] + 8, 1);
        }
    }
    std::unique_ptr<QApplication> app;
    if (!::testing::GTEST_FLAG(list_tests)) {
        RoundScreenScale();
        app = std::make_unique<QApplication>(argc, argv);
    }
    return RUN_ALL_TESTS();
}
