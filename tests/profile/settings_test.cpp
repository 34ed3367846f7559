// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/run_time_error.h"
#include "files/file_lookup.h"
#include "profile/settings.h"
#include "support/other_user.h"
#include "support/system_call_faults.h"
#include "support/temp_dir.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tessavue {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// Checks the settings profile by writing small files, loading them, changing the settings in
// memory, saving, and comparing the bytes on disk as well as the values read back. Dirty flags
// decide what a save writes, so tests set them by hand where they assign fields directly;
// positions and bookmarks go through their own methods instead. The later tests load several
// Settings from one file to play windows that run side by side, and take away permissions, disk
// space or a working stat to see that the old profile survives.
std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Tests compare the whole set of names, so a temporary or lock file that a save leaves beside the
// profile makes them fail.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Writes the text as Tessavue.ini in `dir`, replacing one already there, and loads it. The flag is
// raised first so that the check after the load shows it was really cleared, not just left at its
// initial value. A test that has already written the same file must pass the same text here.
Settings loaded(const TempDir& dir, const std::string& profile) {
    const auto path = dir.write("Tessavue.ini", profile);
    Settings settings;
    settings.SettingsDirty = true;
    EXPECT_TRUE(LoadSettings(path.string(), settings));
    EXPECT_FALSE(settings.SettingsDirty);
    return settings;
}

// Five values that differ both from the first-run values and from the defaults of missing keys, so
// a key that was not written cannot pass unnoticed. The last member is SettingsDirty; without it a
// save would write nothing.
Settings changed() {
    Settings settings{0x0000FF, 0x00FF00, false, 100, 20, true};
    return settings;
}

// What saving changed() gives when there is no profile yet: 0x0000FF is written in decimal as 255
// and 0x00FF00 as 65280. Sections are parted by one blank line.
constexpr const char* ChangedProfile = "[Colours]\nForeColour0=255\nBackColour0=65280\n\n"
                                       "[Font]\nFontSimp=0\n\n[Page]\nNumC_Line=100\nLineGap=20\n";

// The settings start with values unlike the expected ones, so each has to be overwritten. The flag
// comes back raised although nobody changed anything: that is what makes the first exit write a
// profile.
TEST(LoadSettings, WithoutAProfileGivesTheFirstRunValues) {
    TempDir dir;
    Settings settings{1, 2, false, 3, 4, false};
    EXPECT_FALSE(LoadSettings(dir.file("Tessavue.ini").string(), settings));
    EXPECT_EQ(settings.ForeColour, clGreen);
    EXPECT_EQ(settings.BackColour, clWhite);
    EXPECT_TRUE(settings.FontSimp);
    EXPECT_EQ(settings.NumC_Line, 92);
    EXPECT_EQ(settings.LineGap, 6);
    EXPECT_TRUE(settings.SettingsDirty);
}

// A profile that exists but lacks a key does not get the first-run colours: here they are black
// and 2, not green and white. The two sets of defaults must stay apart.
TEST(LoadSettings, MissingKeysTakeTheirOwnDefaults) {
    TempDir dir;
    const Settings settings = loaded(dir, "[Page]\nNumC_Line=60\nLineGap=3\n");
    EXPECT_EQ(settings.ForeColour, clBlack);
    EXPECT_EQ(settings.BackColour, 2u);
    EXPECT_TRUE(settings.FontSimp);
    EXPECT_EQ(settings.NumC_Line, 60);
    EXPECT_EQ(settings.LineGap, 3);
}

TEST(LoadSettings, ValuesAsRead) {
    struct Case {
        const char* profile;
        Settings expected;
    };
    // Section and key names match in any case, and spaces around the equals sign do not count.
    // Numbers may be decimal or hexadecimal with $ or 0x; -1 wraps to 0xFFFFFFFF as a colour. Any
    // number but 0 turns FontSimp on, while a value that is no number, such as "no" or "9x", gives
    // the key's default. Quotes around a value are taken off, so "7" reads as 7.
    const std::vector<Case> cases = {
        {"[Colours]\nForeColour0=$FF\nBackColour0=-1\n[Font]\nFontSimp=5\n",
         {0xFF, 0xFFFFFFFF, true, 92, 6}},
        {"[colours]\nforecolour0=0x8000\nBackColour0=16777215\n[FONT]\nfontsimp = 0\n",
         {clGreen, clWhite, false, 92, 6}},
        {"[Font]\nFontSimp=no\n[Page]\nNumC_Line=9x\nLineGap=\"7\"\n", {0, 2, true, 92, 7}},
        {"[Page]\nNumC_Line=91\nLineGap=19\n", {0, 2, true, 91, 19}},
        // Out of the dialog's range: brought to the nearest bound.
        {"[Page]\nNumC_Line=0\nLineGap=-16\n", {0, 2, true, 40, 1}},
        {"[Page]\nNumC_Line=198\nLineGap=25\n", {0, 2, true, 100, 20}},
        // The low 16 bits first: 0x1005C is 92, 65535 is -1.
        {"[Page]\nNumC_Line=65628\nLineGap=65535\n", {0, 2, true, 92, 1}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const Settings s = loaded(dir, c.profile);
        EXPECT_EQ(s.ForeColour, c.expected.ForeColour) << c.profile;
        EXPECT_EQ(s.BackColour, c.expected.BackColour) << c.profile;
        EXPECT_EQ(s.FontSimp, c.expected.FontSimp) << c.profile;
        EXPECT_EQ(s.NumC_Line, c.expected.NumC_Line) << c.profile;
        EXPECT_EQ(s.LineGap, c.expected.LineGap) << c.profile;
    }
}

// A folder under the profile's name can be looked up, so it counts as found with no error, and the
// defaults are those of missing keys rather than of a first run. KeepProfile stays off, unlike
// after a failed lookup, so a later save is still tried and reports its own failure.
TEST(LoadSettings, AProfileThatCannotBeReadGivesTheDefaults) {
    TempDir dir;
    fs::create_directory(dir.file("Tessavue.ini"));
    Settings settings;
    const ProfileRead read = LoadSettings(dir.file("Tessavue.ini").string(), settings);
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.error, 0);
    EXPECT_EQ(settings.ForeColour, clBlack);
    EXPECT_EQ(settings.BackColour, 2u);
    EXPECT_FALSE(settings.SettingsDirty);
    EXPECT_FALSE(settings.KeepProfile);
}

// Only a missing profile is a first run. A lookup that fails otherwise
// (an I/O error, a folder that may not be searched, a loop of links) says
// nothing of what the profile holds: it is reported and never written.
TEST(LoadSettings, AProfileThatCannotBeLookedUpIsReportedAndKept) {
    struct Case {
        const char* what;
        int error;
    };
    for (const Case& c : {Case{"I/O error", EIO}, Case{"no memory", ENOMEM},
                          Case{"folder not searchable", EACCES}, Case{"link loop", ELOOP}}) {
        TempDir dir;
        const auto path = dir.write("Tessavue.ini", "[Colours]\nForeColour0=255\n; mine\n");
        // Static, because the replacement for stat captures nothing and can still name a static
        // variable. It is set anew for each case before the fault is put in place.
        static int injected = 0;
        injected = c.error;
        Settings settings;
        {
            // The fault lasts to the end of this block, while `settings` lives on outside it. That
            // lets the save after the block run with a working stat and show that KeepProfile
            // alone holds it back.
            testing::SystemCallFaults faults;
            faults.calls().stat = [](const char*, struct stat*) {
                errno = injected;
                return -1;
            };
            const ProfileRead read = LoadSettings(path.string(), settings);
            EXPECT_FALSE(read.found) << c.what;
            EXPECT_EQ(read.error, c.error) << c.what;
            EXPECT_FALSE(settings.SettingsDirty) << c.what;
            EXPECT_TRUE(settings.KeepProfile) << c.what;
            // A real change with its flag raised: without KeepProfile the saves below would have
            // something to write.
            settings.FontSimp = false;
            settings.SettingsDirty = true;
            EXPECT_NO_THROW(SaveSettings(path.string(), settings)) << c.what;
        }
        // The lookup works again by now, yet the file must stay as it was, since its contents were
        // never read into these settings.
        SaveSettings(path.string(), settings);
        EXPECT_EQ(contentsOf(path), "[Colours]\nForeColour0=255\n; mine\n") << c.what;
        EXPECT_EQ(unreadableProfileMessage("/home/u/.config/Tessavue.ini", EIO),
                  "The settings file /home/u/.config/Tessavue.ini cannot be read: Input/output "
                  "error.\nThe default settings are used and the file is left as it is: settings "
                  "changed now are not saved.");
    }
}

// At exit too: a failed lookup must not rebuild the profile from nothing.
TEST(SaveSettings, ALookupThatFailsAtExitIsAWriteFailure) {
    // Here the load succeeded, so KeepProfile does not silence the save. When stat then fails, the
    // save has to throw: taking the failure for a missing file would write a fresh profile over
    // the user's own lines.
    TempDir dir;
    const auto path = dir.write("Tessavue.ini", "[Colours]\nForeColour0=255\n; mine\n");
    Settings settings;
    ASSERT_TRUE(LoadSettings(path.string(), settings));
    settings.SettingsDirty = true;
    testing::SystemCallFaults faults;
    faults.calls().stat = [](const char*, struct stat*) {
        errno = EIO;
        return -1;
    };
    EXPECT_THROW(SaveSettings(path.string(), settings), RunTimeError);
    EXPECT_EQ(contentsOf(path), "[Colours]\nForeColour0=255\n; mine\n");
}

TEST(ReadingSettings, TheEncodingIsReadAndWrittenAloneWhenItChanged) {
    struct Case {
        const char* profile;
        encoding::Encoding encoding;
    };
    // Names match in any case, and GBK is read as GB18030. A name that is not known, like a
    // missing key, gives GB2312.
    const Case cases[] = {
        {"[Reading]\nEncoding=utf-16\n", encoding::Encoding::Utf16},
        {"[reading]\nencoding = GBK\n", encoding::Encoding::GB18030},
        {"[Reading]\nEncoding=latin1\n", encoding::Encoding::GB2312},
        {"[Page]\nLineGap=3\n", encoding::Encoding::GB2312},
    };
    for (const Case& c : cases) {
        TempDir dir;
        EXPECT_EQ(loaded(dir, c.profile).Reading.Encoding, c.encoding) << c.profile;
    }

    // Only what changed is written: the five keys stay as they are.
    TempDir dir;
    const auto path = dir.write("Tessavue.ini", "[Page]\nLineGap=3\n");
    Settings settings = loaded(dir, "[Page]\nLineGap=3\n");
    // Only Reading.Dirty is raised after this. SettingsDirty was cleared by the load, which is why
    // the [Page] section must come out unchanged, without the four keys it lacks.
    settings.Reading = {};
    settings.Reading.Encoding = encoding::Encoding::Big5;
    settings.Reading.Dirty = true;
    SaveSettings(path.string(), settings);
    EXPECT_EQ(contentsOf(path), "[Page]\nLineGap=3\n\n[Reading]\nEncoding=Big5\n");
    Settings back;
    ASSERT_TRUE(LoadSettings(path.string(), back));
    EXPECT_EQ(back.Reading.Encoding, encoding::Encoding::Big5);
    EXPECT_FALSE(back.Reading.Dirty);

    // The line limit: only 0 lifts it, and it is written once it is off.
    for (const auto& [text, limited] : {std::pair<const char*, bool>{"LineLimit=0", false},
                                        {"LineLimit=1", true},
                                        {"LineLimit=no", true}}) {
        TempDir other;
        EXPECT_EQ(loaded(other, std::string("[Reading]\n") + text + "\n").Reading.LineLimit,
                  limited)
            << text;
    }
    back.Reading.LineLimit = false;
    back.Reading.Dirty = true;
    SaveSettings(path.string(), back);
    EXPECT_EQ(contentsOf(path), "[Page]\nLineGap=3\n\n[Reading]\nEncoding=Big5\nLineLimit=0\n");

    // The chapter pattern comes back as written, = and ; included, spaces
    // and quotes at its ends too, and goes once it is empty again.
    for (const char* written : {"^(卷|第)[^=;]+=?;", " 章 ", "\"quoted\"", "'x", "\t"}) {
        // The Dirty flag raised before the loop still holds here: SaveSettings does not clear it
        // in the caller's settings, so each round writes its pattern without raising it again.
        back.Reading.ChapterPattern = written;
        SaveSettings(path.string(), back);
        Settings read;
        ASSERT_TRUE(LoadSettings(path.string(), read));
        EXPECT_EQ(read.Reading.ChapterPattern, written);
    }
    // One that holds a line break never reaches the profile: no new line,
    // no section of its own.
    const std::string before = contentsOf(path);
    // Written as it stands, this text would end the pattern after X and add a Zoom=4 line that the
    // next load would take for a setting. The save leaves the earlier pattern in the file instead,
    // and does so without throwing.
    back.Reading.ChapterPattern = "X\n[Reading]\nZoom=4\nChapterPattern=^Y";
    SaveSettings(path.string(), back);
    EXPECT_EQ(contentsOf(path), before);
    // A refused pattern does not block later ones: the next one without a line break is saved as
    // usual.
    back.Reading.ChapterPattern = "^(卷|第)[^=;]+=?;";
    SaveSettings(path.string(), back);
    Settings pattern;
    ASSERT_TRUE(LoadSettings(path.string(), pattern));
    EXPECT_EQ(pattern.Reading.ChapterPattern, back.Reading.ChapterPattern);
    // Emptying the pattern keeps the key with nothing after the equals sign; the line itself is
    // not removed.
    pattern.Reading.ChapterPattern.clear();
    pattern.Reading.Dirty = true;
    SaveSettings(path.string(), pattern);
    EXPECT_EQ(contentsOf(path),
              "[Page]\nLineGap=3\n\n[Reading]\nEncoding=Big5\nLineLimit=0\nChapterPattern=\n");
}

TEST(ReadingSettings, TypesettingIsReadWhateverTheCaseAndWrittenAsChosen) {
    struct Case {
        const char* profile;
        Typesetting how;
        bool fit;
    };
    // The four Typeset members follow the order of the keys: LineBreaking, Paragraphs, Indent,
    // BlankLines. Numbers above the range are brought down to its end, so Indent=9 gives 4 and
    // BlankLines=7 gives 1. In the last case -3 and x leave the same values as a profile without
    // these keys.
    const Case cases[] = {
        {"[Page]\nLineGap=3\n", {}, false},
        {"[Reading]\nLineBreaking=chinese\nParagraphs=REFLOW\nIndent=2\nBlankLines=0\nFitWidth=1\n",
         {true, true, 2, 0},
         true},
        {"[Reading]\nLineBreaking=Classic\nParagraphs=AsWritten\nIndent=9\nBlankLines=7\n",
         {false, false, 4, 1},
         false},
        {"[Reading]\nIndent=-3\nBlankLines=x\nFitWidth=0\n", {}, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const Settings read = loaded(dir, c.profile);
        EXPECT_EQ(read.Reading.Typeset, c.how) << c.profile;
        EXPECT_EQ(read.Reading.FitWidth, c.fit) << c.profile;
    }
    TempDir dir;
    const auto path = dir.write("Tessavue.ini", "[Reading]\nBlankLines=1\n");
    Settings settings = loaded(dir, "[Reading]\nBlankLines=1\n");
    // A BlankLines of -1 means no choice, so its line, present in the old profile, disappears from
    // the saved one instead of being written as a number.
    settings.Reading.Typeset = {true, true, 3, -1};
    settings.Reading.Dirty = true;
    SaveSettings(path.string(), settings);
    EXPECT_EQ(contentsOf(path), "[Reading]\nLineBreaking=Chinese\nParagraphs=Reflow\nIndent=3\n");
    Settings back;
    ASSERT_TRUE(LoadSettings(path.string(), back));
    EXPECT_EQ(back.Reading.Typeset, settings.Reading.Typeset);
    // Each choice off again: what was written says so.
    back.Reading.Typeset = {};
    // LineBreaking and Paragraphs are already in the file, so going back to their defaults is
    // written out by name. Indent is handled differently: its line is dropped when the default
    // returns.
    back.Reading.Dirty = true;
    SaveSettings(path.string(), back);
    EXPECT_EQ(contentsOf(path), "[Reading]\nLineBreaking=Classic\nParagraphs=AsWritten\n");
}

TEST(ReadingSettings, TheTypeSizeIsOneOfTheThreeAndWrittenOnceChosen) {
    // A size between two allowed ones goes to the nearer: 21 is 5 away from 16 and 3 away from 24,
    // so it becomes 24. Sizes beyond the ends become 16 or 32, and a value that is no number gives
    // 16.
    const std::pair<const char*, int> cases[] = {
        {"[Page]\nLineGap=3\n", 16},        {"[Reading]\nTypeSize=24\n", 24},
        {"[Reading]\nTypeSize=32\n", 32},   {"[Reading]\nTypeSize=21\n", 24},
        {"[Reading]\nTypeSize=1000\n", 32}, {"[Reading]\nTypeSize=-5\n", 16},
        {"[Reading]\nTypeSize=big\n", 16},
    };
    for (const auto& [profile, size] : cases) {
        TempDir dir;
        EXPECT_EQ(loaded(dir, profile).Reading.TypeSize, size) << profile;
    }
    TempDir dir;
    const auto path = dir.write("Tessavue.ini", "[Page]\nLineGap=3\n");
    Settings settings = loaded(dir, "[Page]\nLineGap=3\n");
    settings.Reading.TypeSize = 24;
    settings.Reading.Dirty = true;
    SaveSettings(path.string(), settings);
    EXPECT_EQ(contentsOf(path), "[Page]\nLineGap=3\n\n[Reading]\nTypeSize=24\n");
    // Back at 16: a key once written says so.
    settings.Reading.TypeSize = 16;
    // If the default were left out here, the old TypeSize=24 line would stay and the next load
    // would bring 24 back.
    SaveSettings(path.string(), settings);
    EXPECT_EQ(contentsOf(path), "[Page]\nLineGap=3\n\n[Reading]\nTypeSize=16\n");
}

TEST(ReadingSettings, TheScriptIsReadWhateverItsCaseAndWrittenByItsName) {
    // An unknown name such as Cyrillic falls back to AsWritten, the same value a missing key
    // gives.
    const std::pair<const char*, encoding::Script> cases[] = {
        {"[Page]\nLineGap=3\n", encoding::Script::AsWritten},
        {"[Reading]\nScript=hongkong\n", encoding::Script::HongKong},
        {"[Reading]\nScript=Traditional\n", encoding::Script::Traditional},
        {"[Reading]\nScript=Cyrillic\n", encoding::Script::AsWritten},
    };
    for (const auto& [profile, script] : cases) {
        TempDir dir;
        EXPECT_EQ(loaded(dir, profile).Reading.Script, script) << profile;
    }
    TempDir dir;
    const auto path = dir.write("Tessavue.ini", "[Page]\nLineGap=3\n");
    Settings settings = loaded(dir, "[Page]\nLineGap=3\n");
    settings.Reading.Script = encoding::Script::Taiwan;
    settings.Reading.Dirty = true;
    SaveSettings(path.string(), settings);
    EXPECT_EQ(contentsOf(path), "[Page]\nLineGap=3\n\n[Reading]\nScript=Taiwan\n");
    // As with the type size, the default has to replace the Taiwan line already in the file, or
    // the old script would return at the next start.
    settings.Reading.Script = encoding::Script::AsWritten;
    SaveSettings(path.string(), settings);
    EXPECT_EQ(contentsOf(path), "[Page]\nLineGap=3\n\n[Reading]\nScript=AsWritten\n");
}

TEST(ReadingSettings, TheReadingVoiceAndItsRateAreKept) {
    TempDir dir;
    // The voice name holds spaces, a comma and parentheses and must come back whole, not cut at
    // the comma. A rate of 25 is brought down to 10, while one that is no number gives 0; negative
    // rates are valid, as the -4 below shows.
    const Settings read =
        loaded(dir, "[Reading]\nSpeechVoice=Chinese (Mandarin, latin as Pinyin)\nSpeechRate=25\n");
    EXPECT_EQ(read.Reading.SpeechVoice, "Chinese (Mandarin, latin as Pinyin)");
    EXPECT_EQ(read.Reading.SpeechRate, 10) << "brought into its range";
    EXPECT_EQ(loaded(dir, "[Reading]\nSpeechRate=x\n").Reading.SpeechRate, 0);
    const auto path = dir.write("Tessavue.ini", "[Page]\nLineGap=3\n");
    Settings settings = loaded(dir, "[Page]\nLineGap=3\n");
    settings.Reading.SpeechVoice = "Mandarin";
    settings.Reading.SpeechRate = -4;
    settings.Reading.Dirty = true;
    SaveSettings(path.string(), settings);
    EXPECT_EQ(contentsOf(path),
              "[Page]\nLineGap=3\n\n[Reading]\nSpeechVoice=Mandarin\nSpeechRate=-4\n");
}

TEST(SaveSettings, AProfileWithAByteOrderMarkKeepsItAndItsSections) {
    TempDir dir;
    // The three bytes of the UTF-8 mark stand right before [Colours]. Unless they are skipped on
    // reading, that first section is not recognised: the colour would fall back to black, and a
    // save would add a second [Colours].
    const std::string marked = std::string("\xEF\xBB\xBF") + ChangedProfile;
    Settings settings = loaded(dir, marked);
    EXPECT_EQ(settings.ForeColour, 0x0000FFu);
    EXPECT_EQ(settings.NumC_Line, 100);
    settings.FontSimp = true;
    settings.SettingsDirty = true;
    SaveSettings(dir.file("Tessavue.ini").string(), settings);
    std::string expected = marked;
    // "FontSimp=0" is 10 characters long, so exactly that key is swapped and the rest, mark
    // included, must match byte for byte.
    expected.replace(expected.find("FontSimp=0"), 10, "FontSimp=1");
    EXPECT_EQ(contentsOf(dir.file("Tessavue.ini")), expected);
}

// Where texts were left: any file name comes back exactly, the newest last,
// and no more than a hundred are kept.
TEST(Positions, AnyNameComesBackExactly) {
    // Two names apart only in case are two files.
    const std::vector<std::string> names = {"/home/u/a=b;c[d]e f.txt",
                                            "/srv/\xD6\xD0\xCE\xC4.gb",
                                            "/tmp/line\nbreak\r.txt",
                                            "/tmp/100%.txt",
                                            "/tmp/\xE4\xB8\xAD\xE6\x96\x87 novel.txt",
                                            "/tmp/Novel.txt",
                                            "/tmp/novel.txt"};
    TempDir dir;
    const auto path = dir.write("Tessavue.ini", "[Page]\nLineGap=3\n\n[Positions]\nbroken%Z=1\n");
    Settings settings = loaded(dir, "[Page]\nLineGap=3\n\n[Positions]\nbroken%Z=1\n");
    EXPECT_TRUE(settings.Places.texts.empty()) << "a key that does not decode is passed over";
    // The names get the offsets 10 to 16 in order, so names[0] must come back as 10 further down.
    std::int64_t offset = 10;
    for (const std::string& name : names) {
        settings.Places.remember(name, offset++);
    }
    // Remembering a known name moves its entry to the end with the new offset and adds no second
    // one, so the count still equals names.size().
    settings.Places.remember(names[1], 99); // again: now the newest
    SaveSettings(path.string(), settings);
    Settings back;
    ASSERT_TRUE(LoadSettings(path.string(), back));
    ASSERT_EQ(back.Places.texts.size(), names.size());
    EXPECT_EQ(back.Places.texts.back(), std::make_pair(names[1], std::int64_t{99}));
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(back.Places.find(names[i]).has_value()) << names[i];
    }
    EXPECT_EQ(back.Places.find(names[0]), 10);
    EXPECT_EQ(back.NumC_Line, 92);
    // This name holds a line feed and a carriage return, which would split the entry if they
    // reached the file unencoded.
    EXPECT_EQ(decodedName(encodedName(names[2])), names[2]);

    // With the 7 names above that makes 157 entries for 100 places. The 7 and then /t/0 to /t/49
    // drop out, which leaves /t/50 at the front.
    for (int i = 0; i < 150; ++i) {
        back.Places.remember("/t/" + std::to_string(i), i);
    }
    EXPECT_EQ(back.Places.texts.size(), Positions::Kept);
    EXPECT_EQ(back.Places.texts.front().first, "/t/50");
    SaveSettings(path.string(), back);
    Settings again;
    ASSERT_TRUE(LoadSettings(path.string(), again));
    EXPECT_EQ(again.Places.texts, back.Places.texts);
}

// Two windows read the same profile at start and each keeps the texts it
// read: whichever writes last keeps the other's positions too, the newest
// last, and the cap holds after the two are put together.
TEST(Positions, AreMergedWithWhatAnotherWindowWroteMeanwhile) {
    TempDir dir;
    // 99 old entries leave room for just one more before the cap of a hundred is reached.
    std::string profile = "[Positions]\n";
    for (int i = 0; i < 99; ++i) {
        profile += "/old/" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    }
    const auto path = dir.write("Tessavue.ini", profile).string();
    Settings a;
    Settings b;
    ASSERT_TRUE(LoadSettings(path, a));
    ASSERT_TRUE(LoadSettings(path, b));
    a.Places.remember("/texts/a.txt", 100);
    b.Places.remember("/texts/b.txt", 200);
    // Remembered after b.txt, so /old/5 is the newest entry of window b and has to be last in the
    // merged list.
    b.Places.remember("/old/5", 555);
    SaveSettings(path, a);
    // At this point the file holds 100 entries, a.txt among them, which b never read. Merging adds
    // b.txt, while /old/5 only moves, so there are 101 and the oldest, /old/0, is dropped. Writing
    // b's own list would have lost a.txt.
    SaveSettings(path, b);
    Settings after;
    ASSERT_TRUE(LoadSettings(path, after));
    EXPECT_EQ(after.Places.find("/texts/a.txt"), 100);
    EXPECT_EQ(after.Places.find("/texts/b.txt"), 200);
    EXPECT_EQ(after.Places.find("/old/5"), 555);
    EXPECT_EQ(after.Places.texts.back().first, "/old/5");
    ASSERT_EQ(after.Places.texts.size(), Positions::Kept);
    EXPECT_FALSE(after.Places.find("/old/0")) << "the oldest goes first";
    EXPECT_EQ(after.Places.find("/old/1"), 1);
}

// Windows that exit at the same moment take turns with the profile.
TEST(Positions, WindowsWritingAtOnceKeepEachOthersPositions) {
    TempDir dir;
    const auto path = dir.write("Tessavue.ini", "[Page]\nLineGap=3\n").string();
    for (int round = 0; round < 20; ++round) {
        // All four windows load before any of them saves, so each holds a list that lacks the
        // others' new entries. 20 rounds of 4 windows make 80 names, below the cap, so a name that
        // is missing was lost by a save and not pushed out.
        std::vector<Settings> windows(4);
        for (Settings& window : windows) {
            ASSERT_TRUE(LoadSettings(path, window));
        }
        for (std::size_t i = 0; i < windows.size(); ++i) {
            windows[i].Places.remember("/r" + std::to_string(round) + "/w" + std::to_string(i),
                                       round);
        }
        std::vector<std::thread> exits;
        for (Settings& window : windows) {
            exits.emplace_back([&path, &window] { SaveSettings(path, window); });
        }
        // The threads refer to `windows` and `path`, so they must be joined before the round ends,
        // and before the profile is read again.
        for (std::thread& exit : exits) {
            exit.join();
        }
        Settings after;
        ASSERT_TRUE(LoadSettings(path, after));
        for (std::size_t i = 0; i < windows.size(); ++i) {
            ASSERT_TRUE(after.Places.find("/r" + std::to_string(round) + "/w" + std::to_string(i)))
                << "round " << round << " window " << i;
        }
    }
}

// Bookmarks are kept a line a text, merged as positions are, within their
// caps; an offset that does not read is passed over, the others kept.
TEST(Bookmarks, AreKeptMergedAndCapped) {
    TempDir dir;
    const auto path =
        dir.write("Tessavue.ini", "[Bookmarks]\nbroken=1,x\n/old.txt=30,10,20,10\n").string();
    Settings a;
    Settings b;
    ASSERT_TRUE(LoadSettings(path, a));
    ASSERT_TRUE(LoadSettings(path, b));
    // Offsets come back sorted and without repeats: 30,10,20,10 gives 10, 20, 30.
    EXPECT_EQ(a.Marks.of("/old.txt"), (std::vector<std::int64_t>{10, 20, 30}));
    EXPECT_EQ(a.Marks.of("broken"), std::vector<std::int64_t>{1});
    EXPECT_TRUE(a.Marks.add("/a b=c.txt", 5));
    // The offsets run downwards from 1200. The first thousand, down to 201, are taken; from i =
    // 1000 on add returns false and drops nothing to make room, so 201 is the smallest one kept.
    for (int i = 0; i < 1200; ++i) {
        EXPECT_EQ(b.Marks.add("/many.txt", 1200 - i), i < 1000) << "the new one refused";
    }
    b.Marks.remove("/old.txt", 20);
    SaveSettings(path, a);
    SaveSettings(path, b);
    Settings after;
    ASSERT_TRUE(LoadSettings(path, after));
    EXPECT_EQ(after.Marks.of("/a b=c.txt"), std::vector<std::int64_t>{5});
    EXPECT_EQ(after.Marks.of("/old.txt"), (std::vector<std::int64_t>{10, 30}));
    ASSERT_EQ(after.Marks.of("/many.txt").size(), Bookmarks::PerText);
    EXPECT_EQ(after.Marks.of("/many.txt").front(), 201);
    // 120 new texts go past the cap on texts, and those loaded from the profile are the first to
    // make way.
    for (int i = 0; i < 120; ++i) {
        after.Marks.add("/t/" + std::to_string(i), i);
    }
    EXPECT_EQ(after.Marks.texts.size(), Bookmarks::Kept);
    EXPECT_TRUE(after.Marks.of("/old.txt").empty()) << "the oldest texts go first";
}

// A line whose offsets do not all read keeps those that do, and a line of a
// text this run did not change stays as it is written, whatever it holds.
TEST(Bookmarks, EachOffsetIsReadOnItsOwnAndOtherTextsLinesStay) {
    TempDir dir;
    // A space after the comma does not spoil an offset, a negative one is passed over, and a line
    // may yield no offset at all. A save that rewrote such lines from memory would close up the
    // space and lose -5, x and y.
    const std::string lines = "[Bookmarks]\n/spaced.txt=1000, 2000\n/minus.txt=40,-5\n"
                              "/none.txt=x, y\n";
    const auto path = dir.write("Tessavue.ini", lines).string();
    Settings settings;
    ASSERT_TRUE(LoadSettings(path, settings));
    EXPECT_EQ(settings.Marks.of("/spaced.txt"), (std::vector<std::int64_t>{1000, 2000}));
    EXPECT_EQ(settings.Marks.of("/minus.txt"), std::vector<std::int64_t>{40});
    EXPECT_TRUE(settings.Marks.of("/none.txt").empty());
    ASSERT_TRUE(settings.Marks.add("/new.txt", 7));
    SaveSettings(path, settings);
    const std::string written = files::readWholeFile(path).bytes;
    EXPECT_EQ(written, lines + "/new.txt=7\n");
}

// Two windows on one text: each one's bookmarks added and removed are kept,
// whichever exits last.
TEST(Bookmarks, TwoWindowsOnOneTextKeepBothWindowsBookmarks) {
    TempDir dir;
    const auto path = dir.write("Tessavue.ini", "[Bookmarks]\n/t.txt=10,20\n").string();
    Settings a;
    Settings b;
    ASSERT_TRUE(LoadSettings(path, a));
    ASSERT_TRUE(LoadSettings(path, b));
    ASSERT_TRUE(a.Marks.add("/t.txt", 100));
    a.Marks.remove("/t.txt", 10);
    // Window b still holds 10 in its own list, as it never saw a's removal. The result is right
    // only if a save applies what the window changed to the offsets now in the file; writing b's
    // whole list would bring 10 back and lose 100.
    ASSERT_TRUE(b.Marks.add("/t.txt", 200));
    SaveSettings(path, a);
    SaveSettings(path, b);
    Settings after;
    ASSERT_TRUE(LoadSettings(path, after));
    EXPECT_EQ(after.Marks.of("/t.txt"), (std::vector<std::int64_t>{20, 100, 200}));
}

// While the program runs its own sections are written as they change,
// the five settings left for the exit, and each change written once.
TEST(SaveOwnSections, WritesTheReadingSectionsAloneAndOnce) {
    TempDir dir;
    const auto path = dir.write("Tessavue.ini", "[Page]\nLineGap=3\n").string();
    Settings settings;
    ASSERT_TRUE(LoadSettings(path, settings));
    settings.LineGap = 9;
    settings.SettingsDirty = true;
    settings.Reading.Zoom = 3;
    settings.Reading.Dirty = true;
    ASSERT_TRUE(settings.Marks.add("/t.txt", 40));
    // Unlike SaveSettings, this call clears flags and recorded changes in the settings it is
    // given, so that a later save does not apply them a second time. LineGap=9 must not show up in
    // the file yet, and SettingsDirty stays raised so that it is not forgotten.
    SaveOwnSections(path, settings);
    EXPECT_EQ(files::readWholeFile(path).bytes,
              "[Page]\nLineGap=3\n\n[Reading]\nZoom=3\n\n[Bookmarks]\n/t.txt=40\n");
    EXPECT_TRUE(settings.SettingsDirty) << "left for the exit";
    EXPECT_FALSE(settings.Reading.Dirty);
    EXPECT_FALSE(settings.Marks.Dirty);
    EXPECT_TRUE(settings.Marks.changes.empty());
    EXPECT_EQ(settings.Marks.of("/t.txt"), std::vector<std::int64_t>{40});
}

TEST(SaveSettings, WritesNothingWhenNothingChanged) {
    TempDir dir;
    const auto path = dir.write("Tessavue.ini", "[Page]\nLineGap=3\n");
    Settings settings = changed();
    // The values differ from those in the file; the lowered flag is what stops the write. For the
    // absent profile this also means that no file is created.
    settings.SettingsDirty = false;
    SaveSettings(path.string(), settings);
    SaveSettings(dir.file("absent.ini").string(), settings);
    EXPECT_EQ(contentsOf(path), "[Page]\nLineGap=3\n");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"Tessavue.ini"});
}

TEST(SaveSettings, FirstRunMakesTheFolderAndAllFiveKeys) {
    TempDir dir;
    const fs::path path = dir.path() / "cfg" / "deeper" / "Tessavue.ini";
    // FirstRunSettings() is saved without touching a flag. Both missing folders are created, and
    // the one that holds the profile is open to its owner alone.
    SaveSettings(path.string(), FirstRunSettings());
    EXPECT_EQ(contentsOf(path), "[Colours]\nForeColour0=32768\nBackColour0=16777215\n\n"
                                "[Font]\nFontSimp=1\n\n[Page]\nNumC_Line=92\nLineGap=6\n");
    EXPECT_EQ(fs::status(path.parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(namesIn(path.parent_path()), std::set<std::string>{"Tessavue.ini"});
}

TEST(SaveSettings, KeepsEveryOtherLineAndTheLineEnds) {
    TempDir dir;
    // The profile uses CRLF line ends, odd spelling and spacing, and a line that is no key.
    const auto path = dir.write("Tessavue.ini", "; mine\r\n[Recent]\r\nFile1=a.gb\r\n[COLOURS]\r\n"
                                                "backcolour0 = 7\r\nExtra=1\r\n\r\n[Page]\r\n"
                                                "LineGap=5\r\nnot a key\r\n");
    SaveSettings(path.string(), changed());
    // A known key is changed in place, its spelling and the spaces around the equals sign kept. A
    // missing key goes to the end of its section, before the blank line that parts it from the
    // next, and a missing section goes to the end of the file. Added lines take the CRLF ends of
    // the others.
    EXPECT_EQ(contentsOf(path),
              "; mine\r\n[Recent]\r\nFile1=a.gb\r\n[COLOURS]\r\nbackcolour0 = 65280\r\n"
              "Extra=1\r\nForeColour0=255\r\n\r\n[Page]\r\nLineGap=20\r\nnot a key\r\n"
              "NumC_Line=100\r\n\r\n[Font]\r\nFontSimp=0\r\n");
    Settings back;
    ASSERT_TRUE(LoadSettings(path.string(), back));
    EXPECT_EQ(back.ForeColour, 255u);
    EXPECT_EQ(back.BackColour, 65280u);
    EXPECT_FALSE(back.FontSimp);
    EXPECT_EQ(back.NumC_Line, 100);
    EXPECT_EQ(back.LineGap, 20);
}

TEST(SaveSettings, KeepsTheModeAndWritesThroughALink) {
    TempDir dir;
    const auto real = dir.write("real.ini", "[Other]\nk=v\n");
    fs::permissions(real, fs::perms(0640));
    // Link targets are relative to the folder of the link. The second link points to a file that
    // does not exist, which the save has to create.
    fs::create_symlink("real.ini", dir.file("Tessavue.ini"));
    fs::create_symlink("made.ini", dir.file("dangling.ini"));

    SaveSettings(dir.file("Tessavue.ini").string(), changed());
    SaveSettings(dir.file("dangling.ini").string(), changed());

    // Renaming a new file onto the link itself would turn it into a plain file and leave real.ini
    // out of date.
    EXPECT_TRUE(fs::is_symlink(dir.file("Tessavue.ini")));
    EXPECT_TRUE(fs::is_symlink(dir.file("dangling.ini")));
    EXPECT_EQ(contentsOf(real), std::string("[Other]\nk=v\n\n") + ChangedProfile);
    EXPECT_EQ(fs::status(real).permissions(), fs::perms(0640));
    EXPECT_EQ(contentsOf(dir.file("made.ini")), ChangedProfile);
    EXPECT_EQ(namesIn(dir.path()),
              (std::set<std::string>{"Tessavue.ini", "real.ini", "dangling.ini", "made.ini"}));
}

// Whether saving raised the profile's own message.
bool failsToWrite(const fs::path& path) {
    // False means either that the save went through or that the message was a different one. An
    // exception of another type is not caught here.
    try {
        SaveSettings(path.string(), changed());
    } catch (const RunTimeError& error) {
        return error.what() == "Unable to write to " + path.string();
    }
    return false;
}

// The comment line shows whether the old file was kept or rebuilt. At 27 bytes the text is also
// longer than the 16-byte limit used below, so a cut-off copy could not equal it.
constexpr const char* OldProfile = "[Page]\nLineGap=3\n; keep me\n";

TEST(SaveSettings, AFolderInThePlaceOfTheProfile) {
    TempDir dir;
    fs::create_directory(dir.file("Tessavue.ini"));
    EXPECT_TRUE(failsToWrite(dir.file("Tessavue.ini")));
    // Nothing may be left inside the folder either, such as a new file moved into it instead of
    // over it.
    EXPECT_TRUE(fs::is_empty(dir.file("Tessavue.ini")));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"Tessavue.ini"});
}

TEST(SaveSettings, AFolderThatCannotBeWritten) {
    TempDir dir;
    const auto path = dir.write("Tessavue.ini", OldProfile);
    // The file itself may be written by anyone, so only the folder stands in the way. The save
    // must then fail rather than overwrite the profile in place.
    fs::permissions(path, fs::perms(0666));
    // No new file can be made beside it, by its owner or anyone else.
    fs::permissions(dir.path(), fs::perms(0555));
    EXPECT_TRUE(testing::runWithoutRootRights(
        [&] { return ::access(dir.path().c_str(), W_OK) != 0 && failsToWrite(path); }));
    // Files cannot be removed from a folder without write permission, so it is given back before
    // `dir` goes out of scope.
    fs::permissions(dir.path(), fs::perms(0755));
    EXPECT_EQ(contentsOf(path), OldProfile);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"Tessavue.ini"});
}

TEST(SaveSettings, AProfileThatCannotBeReadIsNotReplaced) {
    TempDir dir;
    const auto path = dir.write("Tessavue.ini", OldProfile);
    fs::permissions(path, fs::perms(0222));
    fs::permissions(dir.path(), fs::perms(0777));
    // The folder allows a new file here, so the profile could be replaced. The save has to refuse,
    // because lines it cannot read would be lost. The access check makes sure that the permission
    // really binds this user.
    EXPECT_TRUE(testing::runWithoutRootRights(
        [&] { return ::access(path.c_str(), R_OK) != 0 && failsToWrite(path); }));
    fs::permissions(path, fs::perms(0644));
    EXPECT_EQ(contentsOf(path), OldProfile);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"Tessavue.ini"});
}

TEST(SaveSettings, AFullDiskLeavesTheOldProfile) {
    TempDir dir;
    const auto path = dir.write("Tessavue.ini", OldProfile);
    fs::permissions(path, fs::perms(0666));
    fs::permissions(dir.path(), fs::perms(0777));
    // A file size limit makes every write past 16 bytes fail as on a full
    // disk; with the limit lifted again the same save goes through.
    EXPECT_TRUE(testing::runWithoutRootRights([&] {
        // Going over the limit raises SIGXFSZ, which ends the process by default. Once it is
        // ignored, the write returns an error that the save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16, RLIM_INFINITY};
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return false;
        }
        // Kept to undo the change below. Just the soft limit is lowered: a process without root
        // rights may raise it again up to the hard limit, but could not raise a lowered hard
        // limit.
        const rlimit lifted = limit;
        limit.rlim_cur = 16;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || !failsToWrite(path) ||
            contentsOf(path) != OldProfile || namesIn(dir.path()).size() != 1) {
            return false;
        }
        ::setrlimit(RLIMIT_FSIZE, &lifted);
        // LineGap changes in place and NumC_Line follows it, ahead of the closing comment: a new
        // key goes after the last entry of its section, not after the comments that trail it.
        SaveSettings(path.string(), changed());
        return contentsOf(path) == "[Page]\nLineGap=20\nNumC_Line=100\n; keep me\n\n[Colours]\n"
                                   "ForeColour0=255\nBackColour0=65280\n\n[Font]\nFontSimp=0\n";
    }));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"Tessavue.ini"});
}

} // namespace
} // namespace tessavue
