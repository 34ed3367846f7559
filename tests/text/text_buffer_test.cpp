// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/run_time_error.h"
#include "support/other_user.h"
#include "support/system_call_faults.h"
#include "support/temp_dir.h"
#include "text/layout.h"
#include "text/text_buffer.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tessavue {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// Writes files into a temporary folder, loads them with LoadTextFile and checks the bytes held,
// the report and the error texts. The memory probe passed to a load runs after the file's size is
// taken and before its bytes are read, so tests use it both to feign a shortage and to change the
// file or look at the document at that moment. Others replace system calls to make reads fail or
// to swap the file. After a load that throws, the document must be empty, even if it held a text
// before.
std::string textOf(const Document& doc) {
    return {reinterpret_cast<const char*>(doc.TextBuffer.get()),
            static_cast<std::size_t>(doc.TextSize)};
}

// The error text LoadTextFile raises for `path`, or "" when it loads.
std::string loadError(Document& doc, const fs::path& path,
                      const MemoryProbe& probe = systemAvailableMemory) {
    // Only RunTimeError becomes text here; any other exception, such as bad_alloc, goes on to the
    // test and fails it.
    try {
        LoadTextFile(doc, path.string(), probe);
    } catch (const RunTimeError& error) {
        return error.what();
    }
    return "";
}

TEST(LoadTextFile, HoldsTheWholeFileByteForByte) {
    TempDir dir;
    std::string bytes;
    for (int i = 0; i < 100000; ++i) {
        // 7919 is odd, so each run of 256 bytes holds every byte value once, zeros and line breaks
        // among them.
        bytes += static_cast<char>((i * 7919) % 256);
    }
    const auto path = dir.write("big.gb", bytes);
    Document doc;
    const LoadReport report = LoadTextFile(doc, path.string());
    EXPECT_FALSE(report.cut);
    EXPECT_EQ(doc.TextSize, 100000);
    EXPECT_EQ(textOf(doc), bytes);
    // An offset above 65535, which an index of 16 bits could not reach.
    EXPECT_EQ(doc.TextBuffer[70000], static_cast<std::uint8_t>((70000 * 7919) % 256));
}

// A long file is read in slices on several threads at once: the same bytes,
// and a slice that fails fails the load.
TEST(LoadTextFile, ALongFileReadInSlicesIsTheWholeFileAndAFailedSliceFails) {
    TempDir dir;
    std::string bytes(21 * 1024 * 1024 + 12345, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Without i / 4096 the pattern would repeat every 251 bytes, and a slice put in the wrong
        // place could go unnoticed.
        bytes[i] = static_cast<char>((i * 7919 + i / 4096) % 251);
    }
    const auto path = dir.write("long.gb", bytes);
    Document doc;
    const LoadReport report = LoadTextFile(doc, path.string());
    EXPECT_FALSE(report.cut);
    ASSERT_EQ(doc.TextSize, static_cast<std::int32_t>(bytes.size()));
    // Compared inside EXPECT_TRUE so that a mismatch does not print two strings of 21 MiB.
    EXPECT_TRUE(textOf(doc) == bytes);

    testing::SystemCallFaults faults;
    faults.calls().pread = [](int fd, void* into, std::size_t size, off_t offset) -> ssize_t {
        // Reads that start below 12 MiB still succeed, so the load has good slices beside the
        // failed ones and must fail all the same.
        if (offset >= 12 * 1024 * 1024) {
            errno = EIO;
            return -1;
        }
        return ::pread(fd, into, size, offset);
    };
    Document failed;
    EXPECT_THROW(LoadTextFile(failed, path.string()), RunTimeError);
}

TEST(LoadTextFile, EmptyFileGivesNoBytesAndNoLines) {
    TempDir dir;
    Document doc;
    LoadTextFile(doc, dir.write("empty.gb", "").string());
    EXPECT_EQ(doc.TextSize, 0);
    // Laying out a text of no bytes must work and give no lines, not one empty line.
    sort_lines(doc, 92);
    EXPECT_EQ(doc.LineCount(), 0);
}

TEST(LoadTextFile, ReloadDiscardsTheOldTextAndTable) {
    TempDir dir;
    Document doc;
    LoadTextFile(doc, dir.write("one.gb", "first\nsecond\n").string());
    sort_lines(doc, 92);
    ASSERT_EQ(doc.LineCount(), 2);

    // The probe runs between the size and the read: by then the old text and
    // table must be gone.
    bool checked = false;
    LoadTextFile(doc, dir.write("two.gb", "x").string(), [&] {
        checked = true;
        EXPECT_EQ(doc.LineCount(), 0);
        EXPECT_EQ(doc.LineTable.room(), 0);
        EXPECT_EQ(doc.TextBuffer, nullptr);
        return std::int64_t{1} << 40;
    });
    // The checks inside the probe count only if it ran, which this makes sure of. The probe
    // answers 1 TiB so that memory does not cut the text.
    EXPECT_TRUE(checked);
    EXPECT_EQ(textOf(doc), "x");
}

TEST(LoadTextFile, CutsTheTextToTheAvailableMemory) {
    TempDir dir;
    const auto path = dir.write("long.gb", "0123456789abcdef");
    Document doc;
    // The probe offers 10 bytes for a file of 16, so the first ten are kept and the load reports a
    // cut instead of throwing.
    const LoadReport report = LoadTextFile(doc, path.string(), [] { return std::int64_t{10}; });
    EXPECT_TRUE(report.cut);
    EXPECT_EQ(report.TextSize, 10);
    EXPECT_EQ(textOf(doc), "0123456789");
    EXPECT_EQ(shortageMessage(report.TextSize),
              "Not enough memory available, only 10 bytes allocated!");
}

// The probe reads MemAvailable of /proc/meminfo; it moves from moment to
// moment, so the test reads it too and allows for that.
TEST(LoadTextFile, TheMemoryProbeReadsWhatTheSystemReportsAvailable) {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::int64_t kibibytes = -1;
    std::string unit;
    // Takes a name, a number and a unit at a time and tests the name last, so on a match kibibytes
    // already holds its value. Lines without a unit would put the reading out of step, but they
    // come after MemAvailable.
    while (meminfo >> key >> kibibytes >> unit && key != "MemAvailable:") {
    }
    ASSERT_EQ(key, "MemAvailable:");
    const std::int64_t probed = systemAvailableMemory();
    // The file counts in KiB and the probe in bytes. The bounds of half and double leave room for
    // memory that other programs take or free between the two readings.
    EXPECT_GT(probed, kibibytes * 1024 / 2);
    EXPECT_LT(probed, kibibytes * 1024 * 2);
}

// After any failure the document holds nothing that could still be drawn.
void expectNothingHeld(const Document& doc) {
    EXPECT_EQ(doc.TextSize, 0);
    EXPECT_EQ(doc.TextBuffer, nullptr);
    EXPECT_EQ(doc.LineCount(), 0);
}

// The document starts with a text and a line table, so a failed load has something to clear; an
// empty one would pass expectNothingHeld without any clearing.
Document documentWithText(const TempDir& dir) {
    Document doc;
    LoadTextFile(doc, dir.write("previous.gb", "previous text\n").string());
    sort_lines(doc, 92);
    return doc;
}

TEST(LoadTextFile, ErrorsCarryTheSystemTexts) {
    TempDir dir;
    fs::create_directory(dir.file("folder"));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    dir.write("plain.gb", "x");
    struct Case {
        fs::path path;
        std::string error;
    };
    // A path that leads through a plain file gives the same error as a missing one. What exists
    // but is no regular file, such as a folder, a fifo or a device, is refused as access denied.
    const Case cases[] = {
        {dir.file("missing.gb"), "File not found"},
        {dir.file("missing-folder") / "a.gb", "File not found"},
        {dir.file("plain.gb") / "a.gb", "File not found"},
        {dir.file("folder"), "File access denied"},
        {dir.file("fifo"), "File access denied"}, // must not wait for a writer
        {"/dev/zero", "File access denied"},      // must not read forever
    };
    for (const auto& c : cases) {
        Document doc = documentWithText(dir);
        EXPECT_EQ(loadError(doc, c.path), c.error) << c.path;
        expectNothingHeld(doc);
    }
}

TEST(LoadTextFile, AFileHoldsWhatItHoldsWhateverItsReportedSize) {
    TempDir dir;
    const auto path = dir.write("changes.gb", "0123456789");
    struct Case {
        const char* what;
        std::function<void()> change; // after the size was taken
        std::string text;
    };
    // With the ten bytes already there the file grows to 300013 bytes, far beyond the size taken
    // before the probe ran.
    const std::string longer = std::string(300000, 'a') + "end";
    const Case cases[] = {
        {"shrinks", [&] { fs::resize_file(path, 4); }, "0123"},
        {"grows", [&] { std::ofstream(path, std::ios::app) << longer; }, "0123456789" + longer},
    };
    for (const Case& c : cases) {
        // Each case changes the file, so it gets its ten bytes back before the next one.
        dir.write("changes.gb", "0123456789");
        Document doc = documentWithText(dir);
        const LoadReport report = LoadTextFile(doc, path.string(), [&] {
            c.change();
            return std::int64_t{1} << 40;
        });
        EXPECT_FALSE(report.cut) << c.what;
        EXPECT_EQ(textOf(doc), c.text) << c.what;
        EXPECT_EQ(report.TextSize, static_cast<std::int32_t>(c.text.size())) << c.what;
    }

    // A file that grows past the available memory is cut there and says so.
    Document doc;
    const LoadReport report = LoadTextFile(doc, path.string(), [&] {
        // The file still holds the 300013 bytes of the last case above. The temporary stream
        // closes at the end of this statement, so the added bytes are in the file before the load
        // reads it. With 12 bytes of memory the text is 0123456789aa.
        std::ofstream(path, std::ios::app) << "more";
        return std::int64_t{12};
    });
    EXPECT_TRUE(report.cut);
    EXPECT_EQ(textOf(doc), ("0123456789" + longer).substr(0, 12));
}

TEST(LoadTextFile, AFileTheSystemCannotSizeIsReadToItsEnd) {
    // procfs reports a size of 0 for what it makes up as it is read.
    std::ifstream direct("/proc/self/mountinfo", std::ios::binary);
    const std::string seen{std::istreambuf_iterator<char>(direct), {}};
    ASSERT_FALSE(seen.empty());
    Document doc;
    LoadTextFile(doc, "/proc/self/mountinfo");
    EXPECT_GT(doc.TextSize, 0);
    // Only the beginning is compared, because the list of mounts may change between the two reads.
    EXPECT_EQ(textOf(doc).substr(0, 20), seen.substr(0, 20));
}

TEST(LoadTextFile, AFileReplacedUnderItsNameIsReadAsItWasOpened) {
    TempDir dir;
    const auto path = dir.write("text.gb", "the text that was chosen, read whole\n");
    const auto other = dir.write("other.gb", "short\n");
    // Static, because the replacement for open below captures nothing and so could not reach
    // ordinary local variables.
    static const fs::path* watched = nullptr;
    static const fs::path* replacement = nullptr;
    watched = &path;
    replacement = &other;
    testing::SystemCallFaults faults;
    // Another program renames a file over the name right after each open.
    faults.calls().open = [](const char* name, int flags, mode_t mode) {
        // Goes to the real call; calling through the replaced table would lead back into this
        // function.
        const int fd = files::realSystemCalls().open(name, flags, mode);
        // After the first rename the replacement no longer exists under its own name, so this
        // happens once. The descriptor already opened still refers to the old file, while a second
        // open by name would find the short one.
        if (fd >= 0 && *watched == name && fs::exists(*replacement)) {
            fs::rename(*replacement, *watched);
        }
        return fd;
    };
    Document doc;
    const LoadReport report = LoadTextFile(doc, path.string());
    EXPECT_FALSE(report.cut);
    EXPECT_EQ(textOf(doc), "the text that was chosen, read whole\n");
}

TEST(LoadTextFile, ReadOnlyFileLoadsForAnOrdinaryUser) {
    TempDir dir;
    const auto path = dir.write("readonly.gb", "read me\n");
    fs::permissions(path, fs::perms(0444));
    // Root may read and write whatever the mode bits say, so the check runs without its rights and
    // hands back one verdict.
    EXPECT_TRUE(testing::runWithoutRootRights([&] {
        Document doc;
        return loadError(doc, path).empty() && textOf(doc) == "read me\n";
    }));
}

TEST(LoadTextFile, UnreadableFileIsAccessDenied) {
    TempDir dir;
    const auto path = dir.write("secret.gb", "hidden\n");
    fs::permissions(path, fs::perms::none);
    // Root could read this file despite its mode, and the load would then succeed.
    EXPECT_TRUE(testing::runWithoutRootRights([&] {
        Document doc;
        return loadError(doc, path) == "File access denied" && doc.TextSize == 0;
    }));
}

// The most a text may hold: a larger file is cut to it and said so in the
// viewer's words, or refused before any of it is read where asked (the
// tools); the memory's shortage the same way.
TEST(LoadTextFile, ALargerFileThanATextHoldsIsCutOrRefused) {
    TempDir dir;
    const auto path = dir.write("eleven.gb", "0123456789A").string();
    Document doc;
    LoadLimits limits;
    // One byte less than the file holds, the smallest excess there can be.
    limits.largest = 10;
    const LoadReport cut = LoadTextFile(doc, path, systemAvailableMemory, limits);
    EXPECT_TRUE(cut.cut);
    EXPECT_TRUE(cut.overLimit);
    EXPECT_EQ(doc.TextSize, 10);
    EXPECT_EQ(overLimitMessage(10), "The text is larger than 10 bytes, the most a text may hold: "
                                    "only its first 10 bytes are shown.");

    limits.refuseCut = true;
    // Caught by hand rather than with EXPECT_THROW, since the wording is checked too. FAIL is
    // reached only if the load did not throw.
    try {
        LoadTextFile(doc, path, systemAvailableMemory, limits);
        FAIL() << "read";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "the text is larger than 10 bytes, the most a text may hold");
    }
    // The ten bytes kept by the first load are gone after the refusal.
    EXPECT_EQ(doc.TextBuffer, nullptr);
    limits.largest = LargestTextSize;
    // The size limit is now out of the way, so the four bytes of memory are what falls short of
    // eleven. With refuseCut set this throws bad_alloc instead of returning a cut text.
    EXPECT_THROW(LoadTextFile(
                     doc, path, [] { return std::int64_t{4}; }, limits),
                 std::bad_alloc);
    EXPECT_EQ(doc.TextSize, 0);
    // The same limits with enough memory: refuseCut does not hinder a file that fits, and the
    // document can be loaded again after two failures.
    const LoadReport whole = LoadTextFile(doc, path, systemAvailableMemory, limits);
    EXPECT_FALSE(whole.cut);
    EXPECT_EQ(doc.TextSize, 11);
}

} // namespace
} // namespace tessavue
