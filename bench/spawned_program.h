// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A program run to its end by a benchmark, as a process of its own.
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace tessavue::bench {

struct Spawned {
    // False when it could not be started or did not end with `most` or less.
    bool ran = false;
    double seconds = 0;
    // Its peak resident memory, as the system reports it.
    double peakBytes = 0;
};

// Runs `args` (the program looked up on PATH) with its standard output to
// `output`, from its start to its end.
inline Spawned spawnProgram(std::vector<std::string> args, const std::string& output,
                            int most = 0) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Spawned result;
    int status = 0;
    struct rusage usage {};
    if (spawned != 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) > most) {
        return result;
    }
    result.ran = true;
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;
    return result;
}

} // namespace tessavue::bench
