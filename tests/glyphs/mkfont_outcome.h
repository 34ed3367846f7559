// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mkfont/mkfont_run.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace tessavue::mkfont {

// What a run of tessavue-mkfont with `args` gave.
struct Outcome {
    // The value runMkfont returned, 0 when the run succeeded.
    int status;
    std::string out;
    std::string err;
};

// Calls runMkfont in this process with string streams, so tests can compare both texts.
inline Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runMkfont(args, out, err);
    return {status, out.str(), err.str()};
}

// A file that cannot be opened gives an empty string, just as an empty one does.
inline std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace tessavue::mkfont
