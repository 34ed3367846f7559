// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_fixture.h"
#include "glyphs/fonts.h"
#include "glyphs/glyph_folders.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessavue {
namespace {

using testing::glyphFileBytes;
using testing::TempDir;
namespace fs = std::filesystem;

// Tests which folder the glyph files are found in and which of the two files the FontSimp flag
// ends up choosing. A search fills FontFiles and may change the flag; FontPath and LoadFont then
// work from both, so the search has to come first. The current folder and the environment belong
// to the whole process, so guard objects change them and put them back when a scope ends. The last
// test also sets the list of folders to search, and empties it at its end.
TEST(FindFonts, PresenceDecidesFontSimp) {
    struct Case {
        bool simplifiedFile;
        bool originalFile;
        bool settingBefore;
        bool found;
        bool FontSimpAfter;
    };
    // With one file present the flag follows that file: only the original one turns a setting of
    // true into false. With both or neither the setting stays as it was.
    const Case cases[] = {
        {false, false, true, false, true}, {false, false, false, false, false},
        {true, false, false, true, true},  {true, false, true, true, true},
        {false, true, true, true, false},  {false, true, false, true, false},
        {true, true, true, true, true},    {true, true, false, true, false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        if (c.simplifiedFile) {
            // An empty file is enough, since the search goes by presence and does not need valid
            // glyphs.
            dir.write(SimplifiedFontFile, "");
        }
        if (c.originalFile) {
            dir.write(OriginalFontFile, "");
        }
        FontFiles fonts;
        // A copy, as the search may change the flag and the row is still needed for the messages.
        bool FontSimp = c.settingBefore;
        // Three digits name the row in a failure: "101" is the simplified file alone with the
        // setting on.
        const std::string name = std::to_string(c.simplifiedFile) + std::to_string(c.originalFile) +
                                 std::to_string(c.settingBefore);
        EXPECT_EQ(FindFonts(fonts, FontSimp, dir.path().string()), c.found) << name;
        EXPECT_EQ(fonts.HaveSimplified, c.simplifiedFile) << name;
        EXPECT_EQ(fonts.HaveOriginal, c.originalFile) << name;
        EXPECT_EQ(FontSimp, c.FontSimpAfter) << name;
    }
}

TEST(FindFonts, NeitherFileGivesTheMessageToShow) {
    TempDir dir;
    fs::create_directory(dir.file(SimplifiedFontFile)); // a folder is no glyph file
    FontFiles fonts;
    bool FontSimp = true;
    EXPECT_FALSE(FindFonts(fonts, FontSimp, dir.path().string()));
    EXPECT_STREQ(NoFontsMessage,
                 "Both font files: cclib.16 and cclibf.16 are not found in the current "
                 "directory, Tessavue will be terminated. Please read Tessavue.txt.");
}

// Runs the test's body in `dir` as the current directory.
class InDirectory {
public:
    // The old folder is stored before the body changes it. Make the guard after the TempDir it
    // enters: it is then destroyed first, and the process has left the folder before that is
    // removed.
    explicit InDirectory(const fs::path& dir) : before_(fs::current_path()) {
        fs::current_path(dir);
    }
    ~InDirectory() { fs::current_path(before_); }

private:
    fs::path before_;
};

TEST(FindFonts, FontDirIsTheFolderWithOneTrailingSlash) {
    TempDir dir;
    dir.write(OriginalFontFile, "");
    // The current folder is reported with links resolved, so the folder is made canonical for the
    // comparison with FontPath below to hold where the temporary path goes through a link.
    const std::string folder = fs::canonical(dir.path()).string();
    // Given with or without the slash, the result must end in exactly one.
    const std::string cases[] = {folder, folder + "/"};
    for (const auto& given : cases) {
        FontFiles fonts;
        bool FontSimp = true;
        ASSERT_TRUE(FindFonts(fonts, FontSimp, given));
        EXPECT_EQ(fonts.FontDir, folder + "/");
    }
    const InDirectory inside(dir.path());
    FontFiles fonts;
    bool FontSimp = true;
    ASSERT_TRUE(FindFonts(fonts, FontSimp));
    EXPECT_EQ(fonts.FontDir, fs::current_path().string() + "/");
    // Only the original file is there, so the search has turned the flag to false and the path
    // names cclibf.16.
    EXPECT_EQ(FontPath(fonts, FontSimp), folder + "/cclibf.16");
}

TEST(FindFonts, NoLimitOnThePathLength) {
    TempDir dir;
    fs::path deep = dir.path();
    // Each pass adds a slash and 40 letters, so the path ends between 600 and 640 characters while
    // each part stays well within the usual limit of 255 for a name.
    while (deep.string().size() < 600) {
        deep /= std::string(40, 'd');
    }
    fs::create_directories(deep);
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before it is loaded.
    std::ofstream(deep / SimplifiedFontFile, std::ios::binary)
        << glyphFileBytes(GlyphTable::GlyphCount);
    const InDirectory inside(deep);
    FontFiles fonts;
    bool FontSimp = false;
    ASSERT_TRUE(FindFonts(fonts, FontSimp));
    EXPECT_GT(FontPath(fonts, FontSimp).size(), 600U);
    auto table = std::make_unique<GlyphTable>();
    LoadFont(fonts, FontSimp, *table);
    // The last record is compared, so a load that stopped early would show.
    EXPECT_EQ(table->glyph(GlyphTable::GlyphCount), testing::numberedGlyph(GlyphTable::GlyphCount));
}

} // namespace
} // namespace tessavue

namespace tessavue {
namespace {

// Sets an environment variable for as long as it lives.
class Environment {
public:
    // The old value is copied before setenv, because the pointer from getenv may no longer hold
    // once the variable is changed.
    Environment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~Environment() {
        // An unset variable differs from an empty one: with no old value the name is removed
        // rather than set to "".
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, perhaps while the first guard is still
    // meant to hold.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(GlyphFolders, TheCurrentFolderFirstThenTheDataFolders) {
    TempDir dir;
    const Environment home("XDG_DATA_HOME", (dir.path() / "home").string());
    // Four entries that must come down to two: the relative one is dropped, the slash after c
    // makes no difference, and b counts once, at its first place.
    const Environment dirs("XDG_DATA_DIRS", (dir.path() / "b").string() +
                                                ":relative:" + (dir.path() / "c/").string() + ":" +
                                                (dir.path() / "b").string());
    const std::vector<std::string> folders = GlyphFolders();
    // At least four, not exactly: other folders may stand between home and b, so the last two are
    // checked from the end.
    ASSERT_GE(folders.size(), 4U);
    EXPECT_EQ(folders.front(), "");
    EXPECT_EQ(folders[1], (dir.path() / "home" / "tessavue").string());
    EXPECT_EQ(folders[folders.size() - 2], (dir.path() / "b" / "tessavue").string());
    EXPECT_EQ(folders.back(), (dir.path() / "c" / "tessavue").string());

    // Found where a glyph file first is, the current folder before all: in
    // the order above, but only among the test's own folders, never the
    // data folders of a viewer installed on the machine.
    std::vector<std::string> own;
    for (const std::string& folder : folders) {
        // The empty string stands for the current folder, which the test sets itself, so it is
        // kept along with those under dir.
        if (folder.empty() || folder.starts_with(dir.path().string())) {
            own.push_back(folder);
        }
    }
    ASSERT_EQ(own.size(), 4U);
    LookForGlyphsOnlyIn(own);
    fs::create_directories(dir.path() / "c" / "tessavue");
    fs::create_directories(dir.path() / "home" / "tessavue");
    fs::create_directory(dir.path() / "here");
    const InDirectory here(dir.path() / "here");
    struct Step {
        fs::path file;
        std::string folder;
    };
    // The steps go from the last folder searched to the first. Files from earlier steps stay, so
    // each new one must win over them by its place in the order.
    const Step steps[] = {
        {dir.path() / "c" / "tessavue" / OriginalFontFile,
         (dir.path() / "c" / "tessavue/").string()},
        {dir.path() / "home" / "tessavue" / SimplifiedFontFile,
         (dir.path() / "home" / "tessavue/").string()},
        {dir.path() / "here" / SimplifiedFontFile, (dir.path() / "here/").string()},
    };
    FontFiles fonts;
    bool simplified = true;
    // The folders exist by now but hold no glyph file, so nothing may be found.
    EXPECT_FALSE(FindFontsAnywhere(fonts, simplified));
    for (const Step& step : steps) {
        std::ofstream(step.file) << glyphFileBytes(1);
        ASSERT_TRUE(FindFontsAnywhere(fonts, simplified)) << step.file;
        EXPECT_EQ(fonts.FontDir, step.folder);
    }
    // The list names folders that are about to be removed, so it is emptied before the test ends.
    LookForGlyphsOnlyIn({});
}

} // namespace
} // namespace tessavue
