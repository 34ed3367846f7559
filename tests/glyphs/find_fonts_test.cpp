#include "font_fixture.h"
#include "glyphs/fonts.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace tessavue {
namespace {

using testing::glyphFileBytes;
using testing::TempDir;
namespace fs = std::filesystem;

TEST(FindFonts, PresenceDecidesFontSimp) {
    struct Case {
        bool simplifiedFile;
        bool originalFile;
        bool settingBefore;
        bool found;
        bool FontSimpAfter;
    };
    const Case cases[] = {
        {false, false, true, false, true}, {false, false, false, false, false},
        {true, false, false, true, true},  {true, false, true, true, true},
        {false, true, true, true, false},  {false, true, false, true, false},
        {true, true, true, true, true},    {true, true, false, true, false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        if (c.simplifiedFile) {
            dir.write(SimplifiedFontFile, "");
        }
        if (c.originalFile) {
            dir.write(OriginalFontFile, "");
        }
        FontFiles fonts;
        bool FontSimp = c.settingBefore;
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
    const std::string folder = fs::canonical(dir.path()).string();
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
    EXPECT_EQ(FontPath(fonts, FontSimp), folder + "/cclibf.16");
}

TEST(FindFonts, NoLimitOnThePathLength) {
    TempDir dir;
    fs::path deep = dir.path();
    while (deep.string().size() < 600) {
        deep /= std::string(40, 'd');
    }
    fs::create_directories(deep);
    std::ofstream(deep / SimplifiedFontFile, std::ios::binary)
        << glyphFileBytes(GlyphTable::GlyphCount);
    const InDirectory inside(deep);
    FontFiles fonts;
    bool FontSimp = false;
    ASSERT_TRUE(FindFonts(fonts, FontSimp));
    EXPECT_GT(FontPath(fonts, FontSimp).size(), 600U);
    auto table = std::make_unique<GlyphTable>();
    LoadFont(fonts, FontSimp, *table);
    EXPECT_EQ(table->glyph(GlyphTable::GlyphCount), testing::numberedGlyph(GlyphTable::GlyphCount));
}

} // namespace
} // namespace tessavue
