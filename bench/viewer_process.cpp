// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer_process.h"

#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

// Runs a program as a child process, gathers its standard output through a pipe until end of file,
// and parses that into a Report. The child is waited for only after its output is drained, so a
// full pipe cannot block both.
extern char** environ;

namespace tessavue::bench {

Report runInFolder(const RunFolder& folder, const std::string& program,
                   const std::vector<std::string>& args) {
    int out[2];
    if (::pipe(out) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);

    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // The inherited entry is left out so that the one added below is the only one.
        if (std::string_view(*entry).rfind("XDG_CONFIG_HOME=", 0) != 0) {
            env.emplace_back(*entry);
        }
    }
    env.push_back("XDG_CONFIG_HOME=" + (folder.path() / "config").string());
    std::vector<char*> envp;
    // By reference: envp points into these strings, so env must not change before the spawn.
    for (auto& entry : env) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : argvStrings) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    Report report;
    pid_t child = 0;
    report.started = monotonicNanoseconds();
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string line;
    char block[256];
    // Ends only when no write end is open, hence the parent's own is closed first.
    for (ssize_t got; (got = ::read(out[0], block, sizeof block)) > 0;) {
        line.append(block, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    // A failed spawn is tested first, as there is then no child to wait for.
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        throw std::runtime_error(program + " failed");
    }
    std::istringstream fields(line);
    std::string peak;
    // "frame 5000 peak 300" gives what "frame", value 5000 and peakKilobytes 300.
    fields >> report.what >> report.value >> peak >> report.peakKilobytes;
    return report;
}

} // namespace tessavue::bench
