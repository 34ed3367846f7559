/*
 * Checks that writeFileAtomically either replaces a file completely or leaves the folder as it
 * was. Each test writes the same few bytes into a temporary folder, then looks at both the file's
 * contents and the folder's entries, since a leftover temporary file would show only in the
 * second. Failures are provoked at two stages: in a folder that takes no new files, and at the
 * final rename.
 */
#include "mkfont/atomic_file.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

namespace tessavue::mkfont {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The order of a directory iterator is unspecified, so the tests compare a list of one name or
// just the count.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// The 0 would end the data early if it were handled as a C string.
const std::vector<std::uint8_t> Bytes = {1, 2, 3, 0, 255};

TEST(MkfontFile, ReplacesTheFileWholeAndLeavesNothingElse) {
    TempDir dir;
    const auto path = dir.write("cclib.16", "old contents, longer than the new");
    // The mode of a new file depends on the umask, so it is fixed for the 0644 expected below and
    // then put back.
    const mode_t before = ::umask(022);
    writeFileAtomically(path, Bytes);
    ::umask(before);
    // The explicit length keeps the bytes after the embedded zero.
    EXPECT_EQ(contents(path), std::string("\1\2\3\0\xFF", 5));
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"cclib.16"});
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0644));
}

TEST(MkfontFile, FailureKeepsTheOldFile) {
    TempDir dir;
    const auto folder = dir.file("fonts");
    fs::create_directory(folder);
    const auto path = dir.write("fonts/cclib.16", "old");
    // Without write permission on the folder no new file can be made in it. Root would pass over
    // that, hence the call below.
    fs::permissions(folder, fs::perms(0555));
    EXPECT_TRUE(testing::runWithoutRootRights([&] {
        try {
            writeFileAtomically(path, Bytes);
        } catch (const std::runtime_error& error) {
            return std::string(error.what()).starts_with("cannot write " + path.string() + ": ");
        }
        return false;
    }));
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(entries(folder), std::vector<std::string>{"cclib.16"});

    // A folder in the way: the rename fails after the bytes are written.
    fs::permissions(folder, fs::perms(0755));
    fs::create_directory(dir.file("fonts/cclibf.16"));
    fs::create_directory(dir.file("fonts/cclibf.16/inside"));
    EXPECT_THROW(writeFileAtomically(dir.file("fonts/cclibf.16"), Bytes), std::runtime_error);
    // These are cclib.16 and the folder cclibf.16; a third entry would be a leftover of the failed
    // write.
    EXPECT_EQ(entries(folder).size(), 2U);
}

} // namespace
} // namespace tessavue::mkfont
