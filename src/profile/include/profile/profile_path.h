// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tessavue {

inline constexpr const char* ProfileFileName = "Tessavue.ini";

// Where the profile lives: in the per-user settings folder, that is
// `xdgConfigHome` when it is an absolute path, else "<home>/.config". A null
// or empty `home` falls back to the user's home folder from the system's
// user database.
std::string ProfilePath(const char* xdgConfigHome, const char* home);

// The same for this process's XDG_CONFIG_HOME and HOME.
std::string ProfilePath();

} // namespace tessavue
