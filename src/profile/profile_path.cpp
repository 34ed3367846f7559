// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/profile_path.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace tessavue {
namespace {

// Builds the profile's path from the XDG configuration folder, or from ".config" in the home
// folder without a usable one. Slashes are added only where missing, so a home of "/" gives
// "/.config/" before the file name.
std::string inFolder(std::string folder) {
    if (!folder.ends_with('/')) {
        folder += '/';
    }
    return folder + ProfileFileName;
}

std::string homeFolder(const char* home) {
    if (home != nullptr && *home != '\0') {
        return home;
    }
    // An empty home counts as none: the user database is asked next.
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
        return user->pw_dir;
    }
    return "/";
}

} // namespace

std::string ProfilePath(const char* xdgConfigHome, const char* home) {
    // A relative folder is passed over, as the XDG rules ask.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
        return inFolder(xdgConfigHome);
    }
    std::string config = homeFolder(home);
    if (!config.ends_with('/')) {
        config += '/';
    }
    return inFolder(config + ".config");
}

std::string ProfilePath() {
    return ProfilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

} // namespace tessavue
