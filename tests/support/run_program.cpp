// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/run_program.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// Runs a program to its end and returns its exit status with all it wrote. The child's two output
// streams go to temporary files, which are read and removed once waitpid has returned, so the
// caller blocks until then. Passing environ gives the child the test's environment, including
// variables changed by setenv.
extern char** environ;

namespace tessavue::testing {
namespace {

// A file that cannot be opened gives an empty string.
std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// `program` must be a path: posix_spawn, unlike posix_spawnp, does not search PATH.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args) {
    // Output goes through files, so a large output cannot block the child.
    const auto base =
        std::filesystem::temp_directory_path() /
        ("tessavue-run-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
    const std::string outPath = base.string() + ".out";
    const std::string errPath = base.string() + ".err";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);

    std::vector<char*> argv;
    // The pointers refer to the caller's strings, which stay alive through the spawn; the casts
    // only suit the char* interface.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    ProgramResult result;
    pid_t child = 0;
    // posix_spawn returns 0 or an error number. When it fails, or a signal ends the child, the
    // status stays at -1.
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
            result.status = WEXITSTATUS(status);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return result;
}

} // namespace tessavue::testing
