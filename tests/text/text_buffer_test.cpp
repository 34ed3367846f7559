#include "support/other_user.h"
#include "support/temp_dir.h"
#include "text/layout.h"
#include "text/run_time_error.h"
#include "text/text_buffer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace tessavue {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

std::string textOf(const Document& doc) {
    return {reinterpret_cast<const char*>(doc.TextBuffer.get()),
            static_cast<std::size_t>(doc.TextSize)};
}

// The error text LoadTextFile raises for `path`, or "" when it loads.
std::string loadError(Document& doc, const fs::path& path,
                      const MemoryProbe& probe = systemAvailableMemory) {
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
        bytes += static_cast<char>((i * 7919) % 256);
    }
    const auto path = dir.write("big.gb", bytes);
    Document doc;
    const LoadReport report = LoadTextFile(doc, path.string());
    EXPECT_FALSE(report.cut);
    EXPECT_EQ(doc.TextSize, 100000);
    EXPECT_EQ(textOf(doc), bytes);
    EXPECT_EQ(doc.TextBuffer[70000], static_cast<std::uint8_t>((70000 * 7919) % 256));
}

TEST(LoadTextFile, EmptyFileGivesNoBytesAndNoLines) {
    TempDir dir;
    Document doc;
    LoadTextFile(doc, dir.write("empty.gb", "").string());
    EXPECT_EQ(doc.TextSize, 0);
    sort_lines(doc, 92);
    EXPECT_EQ(doc.LineCount, 0);
}

TEST(LoadTextFile, ReloadDiscardsTheOldTextAndTable) {
    TempDir dir;
    Document doc;
    LoadTextFile(doc, dir.write("one.gb", "first\nsecond\n").string());
    sort_lines(doc, 92);
    ASSERT_EQ(doc.LineCount, 2);

    // The probe runs between the size and the read: by then the old text and
    // table must be gone.
    bool checked = false;
    LoadTextFile(doc, dir.write("two.gb", "x").string(), [&] {
        checked = true;
        EXPECT_EQ(doc.LineCount, 0);
        EXPECT_EQ(doc.LineTable.room(), 0);
        EXPECT_EQ(doc.TextBuffer, nullptr);
        return std::int64_t{1} << 40;
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(textOf(doc), "x");
}

TEST(LoadTextFile, CutsTheTextToTheAvailableMemory) {
    TempDir dir;
    const auto path = dir.write("long.gb", "0123456789abcdef");
    Document doc;
    const LoadReport report = LoadTextFile(doc, path.string(), [] { return std::int64_t{10}; });
    EXPECT_TRUE(report.cut);
    EXPECT_EQ(report.TextSize, 10);
    EXPECT_EQ(textOf(doc), "0123456789");
    EXPECT_EQ(shortageMessage(report.TextSize),
              "Not enough memory available, only 10 bytes allocated!");
}

// After any failure the document holds nothing that could still be drawn.
void expectNothingHeld(const Document& doc) {
    EXPECT_EQ(doc.TextSize, 0);
    EXPECT_EQ(doc.TextBuffer, nullptr);
    EXPECT_EQ(doc.LineCount, 0);
}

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

TEST(LoadTextFile, ShortReadRaisesReadBeyondEnd) {
    TempDir dir;
    const auto path = dir.write("shrinks.gb", "0123456789");
    Document doc = documentWithText(dir);
    // The file shrinks after its size was taken.
    const std::string error = loadError(doc, path, [&] {
        fs::resize_file(path, 4);
        return std::int64_t{1} << 40;
    });
    EXPECT_EQ(error, "Read beyond end of file");
    expectNothingHeld(doc);
}

TEST(LoadTextFile, ReadOnlyFileLoadsForAnOrdinaryUser) {
    TempDir dir;
    const auto path = dir.write("readonly.gb", "read me\n");
    fs::permissions(path, fs::perms(0444));
    EXPECT_TRUE(testing::runWithoutRootRights([&] {
        Document doc;
        return loadError(doc, path).empty() && textOf(doc) == "read me\n";
    }));
}

TEST(LoadTextFile, UnreadableFileIsAccessDenied) {
    TempDir dir;
    const auto path = dir.write("secret.gb", "hidden\n");
    fs::permissions(path, fs::perms::none);
    EXPECT_TRUE(testing::runWithoutRootRights([&] {
        Document doc;
        return loadError(doc, path) == "File access denied" && doc.TextSize == 0;
    }));
}

} // namespace
} // namespace tessavue
