// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_lookup.h"
#include "files/replace_file.h"
#include "support/other_user.h"
#include "support/system_call_faults.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tessavue::files {
namespace {

using testing::SystemCallFaults;
using testing::TempDir;
namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<std::uint8_t> Bytes = {1, 2, 3, 0, 255};
const std::string BytesText("\1\2\3\0\xFF", 5);

// Runs `work` in a child process that is killed with SIGKILL the moment
// the call that `arm` replaces is made.
void killedAt(const std::function<void(SystemCalls&)>& arm, const std::function<void()>& work) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        arm(systemCalls());
        work();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST(ReplaceFile, ReplacesTheFileWholeKeepingItsModeAndLeavesNothingElse) {
    TempDir dir;
    const auto path = dir.write("cclib.16", "old contents, longer than the new");
    fs::permissions(path, fs::perms(0640));
    ASSERT_TRUE(replaceFile(path, Bytes));
    EXPECT_EQ(contents(path), BytesText);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"cclib.16"});
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));

    // A new file gets the user's umask.
    const mode_t before = ::umask(027);
    ASSERT_TRUE(replaceFile(dir.file("new.16"), Bytes));
    ::umask(before);
    EXPECT_EQ(fs::status(dir.file("new.16")).permissions(), fs::perms(0640));
}

TEST(ReplaceFile, FollowsALinkToTheFileItNames) {
    TempDir dir;
    fs::create_directory(dir.file("real"));
    const auto target = dir.write("real/cclib.16", "old");
    fs::create_symlink("real/cclib.16", dir.file("cclib.16"));
    ASSERT_TRUE(replaceFile(dir.file("cclib.16"), Bytes));
    EXPECT_TRUE(fs::is_symlink(dir.file("cclib.16")));
    EXPECT_EQ(contents(target), BytesText);
    EXPECT_EQ(entries(dir.file("real")), std::vector<std::string>{"cclib.16"});
}

TEST(ReplaceFile, FailureKeepsTheOldFile) {
    TempDir dir;
    const auto folder = dir.file("fonts");
    fs::create_directory(folder);
    const auto path = dir.write("fonts/cclib.16", "old");
    fs::permissions(folder, fs::perms(0555));
    EXPECT_TRUE(testing::runWithoutRootRights([&] {
        const ReplaceResult result = replaceFile(path, Bytes);
        return result.error == EACCES && result.path == path.string();
    }));
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(entries(folder), std::vector<std::string>{"cclib.16"});

    // A folder in the way: the rename fails after the bytes are written.
    fs::permissions(folder, fs::perms(0755));
    fs::create_directory(dir.file("fonts/cclibf.16"));
    fs::create_directory(dir.file("fonts/cclibf.16/inside"));
    EXPECT_FALSE(replaceFile(dir.file("fonts/cclibf.16"), Bytes));
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"cclib.16", "cclibf.16"}));
}

TEST(ReplaceFile, AWriteThatTakesNothingIsAnError) {
    TempDir dir;
    const auto path = dir.write("Tessavue.ini", "old");
    SystemCallFaults faults;
    faults.calls().write = [](int, const void*, std::size_t) -> ssize_t { return 0; };
    EXPECT_EQ(replaceFile(path, Bytes).error, EIO);
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"Tessavue.ini"});
}

TEST(ReplaceFile, WithoutUnnamedFilesANamedTemporaryIsUsedAndRemoved) {
    TempDir dir;
    const auto path = dir.write("cclib.16", "old");
    SystemCallFaults faults;
    faults.calls().openat = [](int folder, const char* name, int flags, mode_t mode) {
        if ((flags & O_TMPFILE) == O_TMPFILE) {
            errno = EOPNOTSUPP;
            return -1;
        }
        return realSystemCalls().openat(folder, name, flags, mode);
    };
    ASSERT_TRUE(replaceFile(path, Bytes));
    EXPECT_EQ(contents(path), BytesText);
    faults.calls().fsync = [](int) {
        errno = EIO;
        return -1;
    };
    EXPECT_EQ(replaceFile(path, {}).error, EIO);
    EXPECT_EQ(contents(path), BytesText);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"cclib.16"});
}

TEST(ReplaceFile, AKillLeavesNoTemporaryForGood) {
    TempDir dir;
    const auto path = dir.write("Tessavue.ini", "old");
    // Killed while writing: the new file has no name yet.
    killedAt(
        [](SystemCalls& calls) {
            calls.write = [](int, const void*, std::size_t) -> ssize_t {
                ::raise(SIGKILL);
                return -1;
            };
        },
        [&] { replaceFile(path, Bytes); });
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"Tessavue.ini"});

    // Killed at the rename, and by older runs: the next write removes what
    // they left, and nothing else.
    killedAt(
        [](SystemCalls& calls) {
            calls.renameat = [](int, const char*, int, const char*) {
                ::raise(SIGKILL);
                return -1;
            };
        },
        [&] { replaceFile(path, Bytes); });
    EXPECT_EQ(contents(path), "old");
    dir.write(".Tessavue.ini.123456", "left by an older run");
    dir.write(".Tessavue.ini.backup", "the user's own");
    dir.write(".other.ini.tmp-abcdef", "another file's");
    ASSERT_TRUE(replaceFile(path, Bytes));
    EXPECT_EQ(entries(dir.path()),
              (std::vector<std::string>{".Tessavue.ini.backup", ".other.ini.tmp-abcdef",
                                        "Tessavue.ini"}));
}

TEST(ReplaceFiles, AllOrNone) {
    TempDir dir;
    const auto first = dir.write("cclib.16", "old simplified");
    const auto second = dir.write("cclibf.16", "old original");
    const std::vector<Replacement> both = {{first.string(), Bytes}, {second.string(), Bytes}};
    struct Case {
        const char* what;
        void (*arm)(SystemCalls&);
    };
    static int calls = 0;
    const Case cases[] = {
        {"the second write fails",
         [](SystemCalls& c) {
             c.write = [](int fd, const void* from, std::size_t size) -> ssize_t {
                 if (++calls == 2) {
                     errno = ENOSPC;
                     return -1;
                 }
                 return realSystemCalls().write(fd, from, size);
             };
         }},
        {"the second rename fails",
         [](SystemCalls& c) {
             c.renameat = [](int a, const char* from, int b, const char* to) {
                 if (++calls == 2) {
                     errno = EIO;
                     return -1;
                 }
                 return realSystemCalls().renameat(a, from, b, to);
             };
         }},
    };
    for (const Case& c : cases) {
        SystemCallFaults faults;
        calls = 0;
        c.arm(faults.calls());
        EXPECT_FALSE(replaceFiles(both)) << c.what;
        EXPECT_EQ(contents(first), "old simplified") << c.what;
        EXPECT_EQ(contents(second), "old original") << c.what;
        EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"cclib.16", "cclibf.16"}))
            << c.what;
    }
    ASSERT_TRUE(replaceFiles(both));
    EXPECT_EQ(contents(first), BytesText);
    EXPECT_EQ(contents(second), BytesText);
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"cclib.16", "cclibf.16"}));
}

TEST(LookUp, OnlyANameThatLeadsNowhereIsMissing) {
    TempDir dir;
    const auto file = dir.write("Tessavue.ini", "");
    EXPECT_EQ(lookUp(file).state, Lookup::State::Found);
    EXPECT_EQ(lookUp(dir.file("absent")).state, Lookup::State::Missing);
    EXPECT_EQ(lookUp(file / "below").state, Lookup::State::Missing);
    fs::create_symlink("loop", dir.file("loop"));
    EXPECT_EQ(lookUp(dir.file("loop")).state, Lookup::State::Unknown);
    EXPECT_EQ(lookUp(dir.file("loop")).error, ELOOP);

    SystemCallFaults faults;
    faults.calls().stat = [](const char*, struct stat*) {
        errno = EIO;
        return -1;
    };
    const Lookup failed = lookUp(file);
    EXPECT_EQ(failed.state, Lookup::State::Unknown);
    EXPECT_EQ(failed.error, EIO);
}

TEST(ReadWholeFile, ReadsToTheEndOrSaysWhyNot) {
    TempDir dir;
    std::string big(200000, 'x');
    big[123456] = 'y';
    EXPECT_EQ(readWholeFile(dir.write("big", big)).bytes, big);
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    EXPECT_EQ(readWholeFile(dir.file("fifo")).error, NotARegularFile);
    EXPECT_EQ(readWholeFile(dir.path()).error, NotARegularFile);
    EXPECT_EQ(readWholeFile(dir.file("absent")).error, ENOENT);
    EXPECT_EQ(describeError(NotARegularFile), "it is not a regular file");
}

} // namespace
} // namespace tessavue::files
