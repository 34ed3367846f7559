// SPDX-License-Identifier: GPL-3.0-or-later
// cmake --install into a fresh prefix, as a user or a package would: the
// three programs, the glyph files made at build time and the readme, the
// icon, and a desktop entry that desktop-file-validate accepts and whose
// program and working folder are the installed ones.
#include "glyphs/fonts.h"
#include "glyphs/glyph_table.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tessavue {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool onPath(const std::string& program) {
    return testing::runProgram("/bin/sh", {"-c", "command -v " + program}).status == 0;
}

// The keys of the entry's [Desktop Entry] group, values as they stand.
std::map<std::string, std::string> desktopKeys(const fs::path& path) {
    std::ifstream in(path);
    std::map<std::string, std::string> keys;
    bool inGroup = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with('[')) {
            inGroup = line == "[Desktop Entry]";
        } else if (const auto eq = line.find('='); inGroup && eq != std::string::npos) {
            keys[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return keys;
}

// A string value with its escapes undone (\\, \s, \n, \t, \r).
std::string unescaped(const std::string& value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const char c = value[++i];
        text += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    return text;
}

// The arguments of an Exec value as a launcher splits them: whole
// arguments in double quotes with \ " ` $ escaped, %% for a percent sign.
std::vector<std::string> execArguments(const std::string& value) {
    const std::string line = unescaped(value);
    std::vector<std::string> args;
    std::string arg;
    bool quoted = false;
    bool inArg = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '\\' && i + 1 < line.size()) {
            arg += line[++i];
        } else if (c == '"') {
            quoted = !quoted;
            inArg = true;
        } else if (!quoted && c == ' ') {
            if (inArg) {
                args.push_back(arg);
            }
            arg.clear();
            inArg = false;
        } else if (c == '%' && i + 1 < line.size() && line[i + 1] == '%') {
            arg += line[++i];
            inArg = true;
        } else {
            arg += c;
            inArg = true;
        }
    }
    if (inArg) {
        args.push_back(arg);
    }
    return args;
}

TEST(Install, PutsEveryFileInPlaceWithAValidDesktopEntry) {
    if (!onPath("desktop-file-validate")) {
        GTEST_SKIP() << "needs desktop-file-validate (desktop-file-utils)";
    }
    testing::TempDir dir;
    // A prefix that the desktop entry has to quote and escape.
    const fs::path prefix = dir.path() / "it's 100% mine";
    const auto install = testing::runProgram(
        TESSAVUE_CMAKE, {"--install", TESSAVUE_BUILD_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(install.status, 0) << install.out << install.err;

    for (const char* program : {"tessavue", "tessavue-render", "tessavue-mkfont"}) {
        const fs::path path = prefix / "bin" / program;
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_exec, fs::perms::none) << path;
    }
    const fs::path share = prefix / "share" / "tessavue";
    for (const char* file : {SimplifiedFontFile, OriginalFontFile}) {
        const std::string installed = contentOf(share / file);
        EXPECT_EQ(installed.size(), std::size_t{GlyphTable::GlyphCount * GlyphTable::GlyphBytes})
            << file;
        EXPECT_EQ(installed, contentOf(fs::path(TESSAVUE_BUILD_DIR) / "run" / file)) << file;
    }
    EXPECT_EQ(contentOf(share / UnicodeFontFile).size(),
              std::size_t{UnicodeGlyphCount * GlyphTable::GlyphBytes});
    // The interface fonts made from them, beside them.
    for (const char* font : {"tessavue.ttf", "tessavue-original.ttf"}) {
        EXPECT_EQ(contentOf(share / font), contentOf(fs::path(TESSAVUE_BUILD_DIR) / "run" / font))
            << font;
    }
    EXPECT_EQ(contentOf(share / "Tessavue.txt"),
              contentOf(fs::path(TESSAVUE_SOURCE_DIR) / "data" / "Tessavue.txt"));
    const std::string icon =
        contentOf(prefix / "share" / "icons" / "hicolor" / "scalable" / "apps" / "tessavue.svg");
    EXPECT_NE(icon.find("<svg"), std::string::npos);

    const fs::path entry = prefix / "share" / "applications" / "org.tessavue.Tessavue.desktop";
    ASSERT_TRUE(fs::is_regular_file(entry));
    const auto validate = testing::runProgram("/usr/bin/env", {"desktop-file-validate", entry});
    EXPECT_EQ(validate.status, 0) << validate.out << validate.err;
    EXPECT_EQ(validate.out + validate.err, "");

    auto keys = desktopKeys(entry);
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Icon"], "tessavue");
    EXPECT_EQ(keys["MimeType"], "text/plain;");
    const std::vector<std::string> exec = execArguments(keys["Exec"]);
    // Texts opened from a file manager are read as they are written.
    EXPECT_EQ(exec, (std::vector<std::string>{(prefix / "bin" / "tessavue").string(), "--encoding",
                                              "auto", "%f"}))
        << keys["Exec"];
    EXPECT_EQ(keys["GenericName[zh_CN]"], "中文文本阅读器");
    EXPECT_EQ(keys["GenericName[zh_TW]"], "中文文字閱讀器");
    // The programs find their glyph files from any folder, without a Path.
    EXPECT_EQ(keys.count("Path"), 0U);
    const fs::path empty = dir.path() / "empty";
    fs::create_directory(empty);
    const fs::path text = dir.write("t.gb", "\xB0\xA1\n");
    const auto drawn = testing::runProgram(
        "/bin/sh",
        {"-c", "cd \"$1\" && exec env -u XDG_DATA_DIRS -u XDG_DATA_HOME \"$2\" -o page.png \"$3\"",
         "sh", empty.string(), (prefix / "bin" / "tessavue-render").string(), text.string()});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_TRUE(fs::is_regular_file(empty / "page.png"));
    // The manual pages, and the metainfo that appstreamcli accepts.
    for (const char* page : {"tessavue.1", "tessavue-render.1", "tessavue-mkfont.1"}) {
        const std::string text = contentOf(prefix / "share" / "man" / "man1" / page);
        EXPECT_TRUE(text.find(".TH ") != std::string::npos) << page;
    }
    const fs::path metainfo = prefix / "share" / "metainfo" / "org.tessavue.Tessavue.metainfo.xml";
    ASSERT_TRUE(fs::is_regular_file(metainfo));
    if (onPath("appstreamcli")) {
        const auto valid =
            testing::runProgram("/usr/bin/env", {"appstreamcli", "validate", "--no-net", metainfo});
        EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
    }
    const auto version = testing::runProgram(exec.front(), {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("tessavue ")) << version.out;
}

} // namespace
} // namespace tessavue
