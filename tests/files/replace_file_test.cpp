// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_error.h"
#include "files/file_lookup.h"
#include "files/replace_file.h"
#include "support/other_user.h"
#include "support/system_call_faults.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tessavue::files {
namespace {

using testing::runWithoutRootRights;
using testing::SystemCallFaults;
using testing::TempDir;
namespace fs = std::filesystem;

// Tests putting new contents in place of a file, alone or several together, along with the path
// lookup and the whole-file read. Each test works in its own TempDir; contents shows what a file
// holds and entries shows what a folder holds, so a temporary left behind turns up as an extra
// name. Failures come from swapping single entries of the system call table, through
// SystemCallFaults in this process or through killedAt in a forked child. Replacements that fail
// only sometimes pass the other calls on to realSystemCalls, so the rest of the work stays real.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Lists one level only, and includes names that start with a dot, so hidden temporaries are
// counted too.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives names in no set order, so the lists compared with this one must
    // be sorted as well.
    std::sort(names.begin(), names.end());
    return names;
}

// The 0 in the middle and the 255 at the end show up code that stops at a zero byte or mishandles
// bytes above 127.
const std::vector<std::uint8_t> Bytes = {1, 2, 3, 0, 255};
// The length is given because a string built from the bare literal would end at its zero byte,
// after three characters.
const std::string BytesText("\1\2\3\0\xFF", 5);

// Runs `work` in a child process that is killed with SIGKILL the moment
// the call that `arm` replaces is made.
void killedAt(const std::function<void(SystemCalls&)>& arm, const std::function<void()>& work) {
    // The child gets a copy of the parent's memory but works on the same files, so the parent can
    // look at what the kill left on disk.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only the child's copy of the table changes, so the parent has nothing to put back.
        arm(systemCalls());
        // If the replaced call is never made, the work returns and the child leaves with _exit,
        // which the signal check in the parent reports as a failure. _exit also skips destructors,
        // so the child does not remove the parent's TempDir.
        work();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST(ReplaceFile, ReplacesTheFileWholeKeepingItsModeAndLeavesNothingElse) {
    TempDir dir;
    // The old text is longer than the five new bytes, so writing over it without cutting it off
    // would leave a tail.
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
    // 0640 is what 0666 leaves once the bits of the umask 027 are taken off.
    EXPECT_EQ(fs::status(dir.file("new.16")).permissions(), fs::perms(0640));
}

TEST(ReplaceFile, FollowsALinkToTheFileItNames) {
    TempDir dir;
    fs::create_directory(dir.file("real"));
    const auto target = dir.write("real/cclib.16", "old");
    // A relative link is resolved from the folder the link is in, not from the current folder.
    fs::create_symlink("real/cclib.16", dir.file("cclib.16"));
    ASSERT_TRUE(replaceFile(dir.file("cclib.16"), Bytes));
    EXPECT_TRUE(fs::is_symlink(dir.file("cclib.16")));
    EXPECT_EQ(contents(target), BytesText);
    // The folder to look in is the target's, as a temporary made beside the target would be left
    // there.
    EXPECT_EQ(entries(dir.file("real")), std::vector<std::string>{"cclib.16"});
}

TEST(ReplaceFile, FailureKeepsTheOldFile) {
    TempDir dir;
    const auto folder = dir.file("fonts");
    fs::create_directory(folder);
    const auto path = dir.write("fonts/cclib.16", "old");
    // With 0555 no name can be added to or renamed in the folder, even though the file itself
    // could be written.
    fs::permissions(folder, fs::perms(0555));
    // Root passes over permission bits, so the refusal can only be seen without root's rights.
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
    // A write that returns 0 sets no errno and makes no progress; a loop that only looks for -1
    // would go round for ever. EIO is expected in its place.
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
        // O_TMPFILE contains the O_DIRECTORY bit, so the whole value is compared: testing for any
        // common bit would also catch a plain open of a folder.
        if ((flags & O_TMPFILE) == O_TMPFILE) {
            // This is the error a file system without unnamed files gives, so the code has to fall
            // back to a temporary with a name.
            errno = EOPNOTSUPP;
            return -1;
        }
        return realSystemCalls().openat(folder, name, flags, mode);
    };
    ASSERT_TRUE(replaceFile(path, Bytes));
    EXPECT_EQ(contents(path), BytesText);
    // The openat replacement is still in force, so this failure strikes while the named temporary
    // exists and has to be cleaned up.
    faults.calls().fsync = [](int) {
        errno = EIO;
        return -1;
    };
    // Empty contents differ from those now in the file, so a replacement that went through despite
    // the error would show in the next check.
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
            // The signal ends the process inside raise; the return only gives the lambda a value
            // to end on.
            calls.write = [](int, const void*, std::size_t) -> ssize_t {
                ::raise(SIGKILL);
                return -1;
            };
        },
        [&] { replaceFile(path, Bytes); });
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"Tessavue.ini"});

    // Killed at the rename: what it left is removed by a write a minute
    // later (a younger one may be another run's at work), and nothing else
    // is, however it is named.
    killedAt(
        [](SystemCalls& calls) {
            // Here the new file is fully written and has a name of its own, which is why this kill
            // leaves an entry where the first did not.
            calls.renameat = [](int, const char*, int, const char*) {
                ::raise(SIGKILL);
                return -1;
            };
        },
        [&] { replaceFile(path, Bytes); });
    EXPECT_EQ(contents(path), "old");
    std::vector<std::string> left = entries(dir.path());
    std::erase(left, "Tessavue.ini");
    // Exactly one name besides the target may remain; left[0] is used for it from here on.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].starts_with(".Tessavue.ini.tessavue-tmp-")) << left[0];
    // These names come close to a temporary's: a leading dot, the target's name and a suffix, or
    // another file's name in the same style. None has the "tessavue-tmp-" part, and they are aged
    // below just like the real leftover, so age alone must not get a file removed.
    const std::vector<std::string> users = {".Tessavue.ini.1",          ".Tessavue.ini.042",
                                            ".Tessavue.ini.123456",     ".Tessavue.ini.backup",
                                            ".Tessavue.ini.tmp-abc123", ".other.ini.tmp-abcdef"};
    for (const std::string& name : users) {
        dir.write(name, "the user's own");
    }
    ASSERT_TRUE(replaceFile(path, Bytes));
    EXPECT_TRUE(fs::exists(dir.file(left[0]))) << "a fresh temporary is left alone";
    // Aged, it is left behind; so are the user's files, which stay.
    const auto aMinuteAgo = fs::file_time_type::clock::now() - std::chrono::seconds(61);
    // 61 seconds is just past the minute after which a leftover may be removed.
    fs::last_write_time(dir.file(left[0]), aMinuteAgo);
    for (const std::string& name : users) {
        fs::last_write_time(dir.file(name), aMinuteAgo);
    }
    ASSERT_TRUE(replaceFile(path, Bytes));
    // left[0] is not in the expected list: this last write has to have removed it, and only it.
    std::vector<std::string> expected = users;
    expected.push_back("Tessavue.ini");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(dir.path()), expected);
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
    // Static because the lambdas become plain function pointers in Case, which cannot capture a
    // local variable; a static one needs no capture.
    static int calls = 0;
    const Case cases[] = {
        {"the second write fails",
         [](SystemCalls& c) {
             c.write = [](int fd, const void* from, std::size_t size) -> ssize_t {
                 // Call 1 goes through and call 2 fails, so the first file's new bytes are already
                 // written when the error comes.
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
                 // Whatever the first rename changed must be undone. Only call 2 fails; from the
                 // third on renames work again, so undoing by a rename is possible.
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
        // The counter outlives each pass; without the reset the second case would start past 2 and
        // never fail.
        calls = 0;
        c.arm(faults.calls());
        EXPECT_FALSE(replaceFiles(both)) << c.what;
        EXPECT_EQ(contents(first), "old simplified") << c.what;
        EXPECT_EQ(contents(second), "old original") << c.what;
        EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"cclib.16", "cclibf.16"}))
            << c.what;
    }
    // The same pair now succeeds, so the failed attempts left nothing that stands in the way.
    ASSERT_TRUE(replaceFiles(both));
    EXPECT_EQ(contents(first), BytesText);
    EXPECT_EQ(contents(second), BytesText);
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"cclib.16", "cclibf.16"}));
}

// A name that is no regular file is refused by its kind, never replaced:
// a device node, a FIFO, a socket or a folder stays what it is.
TEST(ReplaceFile, OnlyARegularFileIsReplaced) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    fs::create_directory(dir.file("folder"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir.file("socket").string();
    // The path must be shorter than the array, not equal to it: copy adds no ending zero, and the
    // one that follows comes from the zeroed address.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    fs::create_symlink("fifo", dir.file("link-to-fifo"));
    struct Case {
        std::string name;
        int error;
        fs::file_type kind;
    };
    std::vector<Case> cases = {
        {"fifo", IsAFifo, fs::file_type::fifo},
        {"link-to-fifo", IsAFifo, fs::file_type::fifo},
        {"folder", IsAFolder, fs::file_type::directory},
        {"socket", IsASocket, fs::file_type::socket},
    };
    // Only root may make a device node; /dev/null stands in otherwise.
    if (::mknod(dir.file("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) {
        // Added only when mknod worked, so the loop never expects a node that is not there.
        cases.push_back({"null", IsADevice, fs::file_type::character});
    }
    for (const Case& c : cases) {
        const ReplaceResult result = replaceFile(dir.file(c.name).string(), Bytes);
        EXPECT_EQ(result.error, c.error) << c.name;
        // status follows links, so link-to-fifo is expected to report the kind of its target.
        EXPECT_EQ(fs::status(dir.file(c.name)).type(), c.kind) << c.name;
    }
    // The kind must be reported whoever runs the test, not a permission error that a plain user
    // might get.
    EXPECT_EQ(replaceFile("/dev/null", Bytes).error, IsADevice);
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
    EXPECT_EQ(describeError(IsADevice), "it is a device, not a regular file");
    ::close(sock);
}

// With refuseUnwritable a file the user may not write stays as it is, for
// a user without root's rights (for root every file is writable).
TEST(ReplaceFile, AnUnwritableFileIsRefusedWhenAsked) {
    TempDir dir;
    const auto path = dir.write("out.gb", "kept");
    // Replacing by rename needs write permission on the folder, not on the file. With the folder
    // open to everyone, only refuseUnwritable stands between the user and the read-only file.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(runWithoutRootRights([&] {
        const ReplaceResult refused = replaceFile(path.string(), Bytes, {.refuseUnwritable = true});
        return refused.error == EACCES && contents(path) == "kept";
    }));
}

TEST(LookUp, OnlyANameThatLeadsNowhereIsMissing) {
    TempDir dir;
    const auto file = dir.write("Tessavue.ini", "");
    EXPECT_EQ(lookUp(file).state, Lookup::State::Found);
    EXPECT_EQ(lookUp(dir.file("absent")).state, Lookup::State::Missing);
    // Going below a regular file gives ENOTDIR rather than ENOENT, and counts as missing too.
    EXPECT_EQ(lookUp(file / "below").state, Lookup::State::Missing);
    // A link that names itself can never be resolved: there is an entry, so the answer is Unknown
    // with ELOOP, not Missing.
    fs::create_symlink("loop", dir.file("loop"));
    EXPECT_EQ(lookUp(dir.file("loop")).state, Lookup::State::Unknown);
    EXPECT_EQ(lookUp(dir.file("loop")).error, ELOOP);

    SystemCallFaults faults;
    faults.calls().stat = [](const char*, struct stat*) {
        errno = EIO;
        return -1;
    };
    // The file exists, but the failing call cannot tell, so the result must not claim that it is
    // missing.
    const Lookup failed = lookUp(file);
    EXPECT_EQ(failed.state, Lookup::State::Unknown);
    EXPECT_EQ(failed.error, EIO);
}

TEST(ReadWholeFile, ReadsToTheEndOrSaysWhyNot) {
    TempDir dir;
    std::string big(200000, 'x');
    // The odd byte deep inside shows up pieces that are lost, repeated or put in the wrong order,
    // which a run of equal characters would hide.
    big[123456] = 'y';
    EXPECT_EQ(readWholeFile(dir.write("big", big)).bytes, big);
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    // A plain open of a FIFO for reading waits for a writer, and there is none here, so a read
    // that did that would hang the test.
    EXPECT_EQ(readWholeFile(dir.file("fifo")).error, NotARegularFile);
    EXPECT_EQ(readWholeFile(dir.path()).error, NotARegularFile);
    EXPECT_EQ(readWholeFile(dir.file("absent")).error, ENOENT);
    EXPECT_EQ(describeError(NotARegularFile), "it is not a regular file");
}

} // namespace
} // namespace tessavue::files
