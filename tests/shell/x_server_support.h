// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For the tests that run the built program under a real X server: which
// tools are there, what the driver script wrote, and where the page stands in
// a screenshot.
#include "render/colour.h"
#include "support/run_program.h"
#include "viewer_support.h"

#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tessavue::testing {

inline bool onPath(const std::string& program) {
    return runProgram("/bin/sh", {"-c", "command -v " + program}).status == 0;
}

inline std::vector<std::string> linesOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The page's top left in a screenshot of the window: the first row below
// the menu bar where the page's black outline runs.
inline int pageTop(const QImage& shot) {
    for (int y = 0; y < shot.height(); ++y) {
        if (pixelAt(shot, 3, y) == clBlack && pixelAt(shot, 300, y) == clBlack) {
            return y;
        }
    }
    return -1;
}

} // namespace tessavue::testing
