// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/mkfont_options.h"
#include "mkfont/mkfont_run.h"
#include "mkfont_outcome.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

namespace tessavue::mkfont {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// The size of a whole 16-pixel set: 7426 records of 32 bytes, 237632 in all, however few
// characters the font draws.
constexpr std::size_t FileSize = 7426 * 32;

// 中, 马 and 馬, each 16 pixels wide.
const std::string TinyHex = "4E2D:" + std::string(64, '1') + "\n" + "9A6C:" + std::string(64, '2') +
                            "\n" + "99AC:" + std::string(64, '3') + "\n";

// Each character in TinyHex repeats one hex digit 64 times, so its record is 32 equal bytes ('1'
// gives 0x11) and the bytes found at a record's place tell which character was drawn there.
TEST(MkfontRun, MakesTheChosenSets) {
    struct Case {
        std::string set;
        bool simplified;
        bool original;
    };
    const Case cases[] = {
        {"both", true, true}, {"simplified", true, false}, {"original", false, true}};
    for (const auto& c : cases) {
        // A new folder for each set, so that the checks for an absent file cannot meet one made by
        // an earlier round.
        TempDir dir;
        const auto input = dir.write("tiny.hex", TinyHex);
        const auto output = dir.file("out");
        // The run does not make its output folder: a missing one is an error, as
        // FailuresSayWhyAndWriteNothing checks.
        fs::create_directory(output);
        const Outcome result =
            run({"--input", input.string(), "--set=" + c.set, "--output", output.string()});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(fs::exists(output / "cclib.16"), c.simplified) << c.set;
        EXPECT_EQ(fs::exists(output / "cclibf.16"), c.original) << c.set;
        if (c.simplified) {
            const std::string bytes = contents(output / "cclib.16");
            ASSERT_EQ(bytes.size(), FileSize);
            // Records count from 1, hence the - 1. B0A1 is record 659 and a row has 94 pairs, so 中
            // (D6D0) is 659 + 38 * 94 + 47 = 4278, and 马 (C2ED) is 659 + 18 * 94 + 76 = 2427.
            EXPECT_EQ(bytes.substr((4278 - 1) * 32, 32), std::string(32, '\x11'));
            EXPECT_EQ(bytes.substr((2427 - 1) * 32, 32), std::string(32, '\x22'));
            // Only 中 and 马 fill records here, leaving 7426 - 2 = 7424. 馬 is in the font but has no
            // GB2312 pair of its own.
            EXPECT_NE(result.out.find("7426 records, 7424 left blank"), std::string::npos)
                << result.out;
        }
        if (c.original) {
            const std::string bytes = contents(output / "cclibf.16");
            ASSERT_EQ(bytes.size(), FileSize);
            // The record of 马 now holds the pattern of 馬, its traditional form. 中 is its own
            // traditional form, so this is the one record that differs.
            EXPECT_EQ(bytes.substr((2427 - 1) * 32, 32), std::string(32, '\x33'));
            EXPECT_NE(result.out.find("1 differ from the simplified set"), std::string::npos)
                << result.out;
        }
    }
}

// --symbols draws the symbol records from a second font; the Chinese
// characters stay those of --input.
TEST(MkfontRun, SymbolsComeFromTheirOwnFont) {
    TempDir dir;
    // ※ (A1F9, record 89) full width in each font, with its own pattern.
    const auto input = dir.write("hanzi.hex", TinyHex + "203B:" + std::string(64, '4') + "\n");
    // This font has a 中 too, with pattern 0x66. The check for 0x11 below fails if the symbols font
    // is ever used for a Chinese character.
    const auto symbols = dir.write("signs.hex", "203B:" + std::string(64, '5') +
                                                    "\n4E2D:" + std::string(64, '6') + "\n");
    const auto output = dir.file("out");
    fs::create_directory(output);
    const Outcome result = run(
        {"--input", input.string(), "--symbols", symbols.string(), "--output", output.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    for (const char* file : {"cclib.16", "cclibf.16"}) {
        const std::string bytes = contents(output / file);
        ASSERT_EQ(bytes.size(), FileSize);
        EXPECT_EQ(bytes.substr((89 - 1) * 32, 32), std::string(32, '\x55')) << file;
        EXPECT_EQ(bytes.substr((4278 - 1) * 32, 32), std::string(32, '\x11')) << file;
    }
    EXPECT_NE(result.out.find("for the symbols"), std::string::npos) << result.out;
    // Without --input the default font applies, so the message has to name the --symbols file to
    // show which font was refused.
    const Outcome missing =
        run({"--symbols", dir.file("none.hex").string(), "--output", output.string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.hex"), std::string::npos) << missing.err;
}

TEST(MkfontRun, FailuresSayWhyAndWriteNothing) {
    TempDir dir;
    const auto good = dir.write("tiny.hex", TinyHex);
    const auto bad = dir.write("bad.hex", TinyHex + "4E2E:12\n");
    // Well formed, but without a single pixel of ink, so the font is read and refused only for
    // drawing nothing.
    const auto blank = dir.write("blank.hex", "4E2D:" + std::string(64, '0') + "\n");
    const std::string out = dir.path().string();
    // The output folder of most cases is this one, so a run that touched cclib.16 before failing
    // would lose this text.
    dir.write("cclib.16", "kept");
    // Neither waited on nor read without end: refused before reading.
    const std::string fifo = dir.file("font.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = dir.write("huge.hex", "4E2D:");
    // The shift binds before the |, giving 268435456 + 1 bytes: the smallest size above the limit.
    // The file is extended without writing its contents out.
    fs::resize_file(huge, std::uintmax_t{256} << 20 | 1);
    // Status 1 stands for a font or folder that cannot be used, 2 for a command line that is wrong
    // in itself.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string error;
    };
    const Case cases[] = {
        {{"--input", bad.string(), "--output", out},
         1,
         bad.string() + ":4: a glyph needs 32 or 64"},
        {{"--input", dir.file("none.hex").string(), "--output", out},
         1,
         dir.file("none.hex").string() + ": cannot open"},
        {{"--input", out, "--output", out}, 1, out + ": is a folder"},
        {{"--input", fifo, "--output", out}, 1, fifo + ": it is a FIFO, not a regular file"},
        {{"--input", "/dev/zero", "--output", out},
         1,
         "/dev/zero: it is a device, not a regular file"},
        {{"--input", huge.string(), "--output", out},
         1,
         huge.string() + ": 268435457 bytes, more than the 268435456 a font may take"},
        {{"--input", good.string(), "--output", dir.file("none").string()}, 1, "the output folder"},
        {{"--set", "traditional"}, 2, "--set takes simplified, original, both or unicode"},
        {{"--input", blank.string(), "--output", out},
         1,
         blank.string() + ": the font draws nothing for any GB2312 character"},
        {{"--input"}, 2, "option '--input' needs a value"},
        {{"--output="}, 2, "option '--output' needs a value"},
        {{"-o"}, 2, "option '-o' needs a value"},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"font.hex"}, 2, "unexpected argument 'font.hex'"},
    };
    for (const auto& c : cases) {
        const Outcome result = run(c.args);
        EXPECT_EQ(result.status, c.status) << c.error;
        // The reason must follow the program's name directly; what comes after it is left open, as
        // usage errors go on with further lines.
        EXPECT_NE(result.err.find("tessavue-mkfont: " + c.error), std::string::npos) << result.err;
        EXPECT_EQ(contents(dir.file("cclib.16")), "kept") << c.error;
        EXPECT_FALSE(fs::exists(dir.file("cclibf.16"))) << c.error;
    }
}

// Covers values joined by = or given as the next argument, short options with the value attached
// or apart, and --in as a shortened --input.
TEST(MkfontRun, TakesTheGnuFormsOfItsOptions) {
    TempDir dir;
    const auto input = dir.write("tiny.hex", TinyHex);
    fs::create_directory(dir.file("out"));
    const std::string out = dir.file("out").string();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--input=" + input.string(), "--set=simplified", "--output",
                                   out},
          {"-i" + input.string(), "-s", "simplified", "-o" + out},
          {
              "--in",
              input.string(),
              "--set",
              "simplified",
              "--",
          }}) {
        std::vector<std::string> full = args;
        // The -- closing the third list is a marker for this loop: it is replaced by --output and
        // the folder, and does not reach the program.
        if (full.back() == "--") {
            full.pop_back();
            full.insert(full.end(), {"--output", out});
        }
        const Outcome result = run(full);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(fs::exists(dir.file("out") / "cclib.16"));
        // Removed so that the next form has to make the file itself to pass the check above.
        fs::remove(dir.file("out") / "cclib.16");
    }
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("tessavue-mkfont ")) << version.out;
    const Outcome refused = run({"--bogus"});
    // Compared whole, unlike the other error checks, to fix the order of the three lines: the
    // reason, the usage line, the hint about --help.
    EXPECT_EQ(refused.err, "tessavue-mkfont: unknown option '--bogus'\n" +
                               std::string(MkfontUsageLine) +
                               "\nTry 'tessavue-mkfont --help' for more information.\n");
}

TEST(MkfontRun, HelpExplainsTheOptions) {
    const Outcome result = run({"--help"});
    EXPECT_EQ(result.status, 0);
    // Each word is looked for on its own, so the help may be laid out anew as long as it still
    // names the options, the default font, the files made and the font formats.
    for (const char* word : {"--input FONT", "/usr/share/unifont/unifont.hex", "--set",
                             "simplified", "original", "both", "--output DIR", "cclib.16",
                             "cclibf.16", "BDF", "PCF", "TrueType", "--symbols FONT"}) {
        EXPECT_NE(result.out.find(word), std::string::npos) << word;
    }
}

} // namespace
} // namespace tessavue::mkfont
