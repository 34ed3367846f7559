// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/file_error.h"

#include <string>

namespace tessavue::files {

// What a look for a file found. Only a name that leads nowhere is missing;
// any other failure (an I/O error, a folder that may not be searched, a loop
// of links) says nothing about whether the file is there.
struct Lookup {
    enum class State { Found, Missing, Unknown };
    State state = State::Missing;
    int error = 0; // errno when the state is Unknown
};

// Looks for the file at `path`, following symbolic links.
Lookup lookUp(const std::string& path);

// The whole contents of the file at `path`, or why they could not be had:
// `error` is 0, an errno, or NotARegularFile for a folder, FIFO or device,
// which would hang or read forever.
struct WholeFile {
    std::string bytes;
    int error = 0;
};
WholeFile readWholeFile(const std::string& path);

} // namespace tessavue::files
