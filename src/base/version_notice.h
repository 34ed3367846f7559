// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tessavue {

// What --version prints, as GNU programs print it: the program and its
// version, then the copyright and the licence.
inline std::string VersionNotice(const std::string& program, const std::string& version) {
    return program + " " + version +
           "\n"
           "Copyright (C) 2026 The Tessavue developers\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

} // namespace tessavue
