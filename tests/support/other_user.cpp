// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/other_user.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessavue::testing {

// Forks, drops root's groups and ids in the child if it has them, and passes the check's answer
// back as the exit status, 0 for true; otherUserMayRun sends access() the same way.
bool runWithoutRootRights(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            const uid_t uid = nobody ? nobody->pw_uid : 65534;
            const gid_t gid = nobody ? nobody->pw_gid : 65534;
            // The user id goes last, because without root's rights the groups could no longer be
            // changed.
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
                ::_exit(3);
            }
        }
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool otherUserMayRun(const std::string& path) {
    return runWithoutRootRights([&path] { return ::access(path.c_str(), X_OK) == 0; });
}

} // namespace tessavue::testing
