// SPDX-License-Identifier: GPL-3.0-or-later
// The profile under faults, on the real main window: a profile that cannot be
// written stops Exit with its error, the old profile stays whole, the
// settings stay in the window, and once the fault is gone Exit saves them.
// A profile of garbage or of great length is read and kept.
#include "form1.h"
#include "viewer_process.h"
#include "window_driver.h"

#include <QMessageBox>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <unistd.h>

namespace tessavue {
namespace {

using testing::PlainProfile;
using testing::ViewerFolder;
namespace fs = std::filesystem;

// Swaps ten characters for ten, so the rest of the profile keeps its bytes. The text must contain
// "FontSimp=1": if find returned npos, replace would throw std::out_of_range.
std::string withOriginalSet(std::string profile) {
    profile.replace(profile.find("FontSimp=1"), 10, "FontSimp=0");
    return profile;
}

// Returns a set because directory_iterator gives entries in no fixed order; the caller compares it
// with the one name it expects, so a leftover temporary file would show up.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The file size limit makes every write past a few bytes fail, as a full
// disk does; lifting it again is the repair.
rlimit limitFileSize(rlim_t bytes) {
    // By default SIGXFSZ ends the process. Ignored, it lets the write that passes the limit fail
    // with an error the program can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered. The hard limit stays, so a process without root rights may
    // raise the soft one again, which the repair relies on.
    rlimit limited = old;
    limited.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    return old;
}

// One way to make saving fail. Fault and repair both run in the same child process, around a first
// Exit that must fail and a second that must succeed.
struct WriteFault {
    const char* name;
    // Present from the start: a folder in the profile's place.
    bool folderInPlace;
    // Made after start-up, before Exit; the repair undoes it.
    std::function<void(const ViewerFolder&)> fault;
    std::function<void(const ViewerFolder&)> repair;
};

std::vector<WriteFault> writeFaults() {
    // Static because the lambdas outlive this call: the fault stores the old limit here and the
    // repair reads it back later. A plain local would be gone by then.
    static rlimit lifted{};
    return {
        {"a folder in the profile's place", true, [](const ViewerFolder&) {},
         [](const ViewerFolder& f) { fs::remove(f.profile()); }},
        {"a read-only profile", false,
         [](const ViewerFolder& f) {
             fs::permissions(f.profile(), fs::perms(0444));
             // Shows that the mode really binds this user. For root, access would succeed despite
             // 0444 and the case would test nothing.
             EXPECT_NE(::access(f.profile().c_str(), W_OK), 0) << "must be read-only";
         },
         [](const ViewerFolder& f) { fs::permissions(f.profile(), fs::perms(0644)); }},
        {"a settings folder that cannot be written", false,
         [](const ViewerFolder& f) {
             // Mode 0555 still allows listing the folder and opening files in it, which the later
             // checks need, but no entry can be created, renamed or removed.
             fs::permissions(f.profile().parent_path(), fs::perms(0555));
             EXPECT_NE(::access(f.profile().parent_path().c_str(), W_OK), 0) << "must be locked";
         },
         [](const ViewerFolder& f) {
             fs::permissions(f.profile().parent_path(), fs::perms(0755));
         }},
        {"a full disk", false, [](const ViewerFolder&) { lifted = limitFileSize(16); },
         [](const ViewerFolder&) { ::setrlimit(RLIMIT_FSIZE, &lifted); }},
    };
}

TEST(ProfileFaults, AFailedWriteKeepsTheOldProfileAndTheSettingsUntilItWorks) {
    for (const WriteFault& c : writeFaults()) {
        // A failed ASSERT leaves only this lambda, and failures recorded in the child do not reach
        // the parent's test result, so the outcome has to travel back through the return value.
        const bool passed = testing::inViewerProcess([&] {
            ViewerFolder folder(true, true);
            if (c.folderInPlace) {
                fs::create_directories(folder.profile());
            } else {
                folder.writeProfile(PlainProfile);
            }
            auto window = testing::startViewer();
            testing::trigger(*window, "mnuOriginal");
            ASSERT_TRUE(window->settings().SettingsDirty) << c.name;
            const Settings changed = window->settings();
            c.fault(folder);

            {
                // Has to exist before the command is triggered: the error box is modal, and the
                // answerer's timer presses its button while it is open.
                testing::BoxAnswerer boxes;
                testing::trigger(*window, "mnuExit");
                ASSERT_EQ(boxes.seen().size(), 1u) << c.name;
                EXPECT_EQ(boxes.seen()[0].text.toStdString(),
                          "Unable to write to " + folder.profile().string())
                    << c.name;
                EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Critical) << c.name;
            }
            EXPECT_TRUE(window->isVisible()) << c.name;
            EXPECT_FALSE(window->settings().FontSimp) << c.name;
            EXPECT_TRUE(window->settings().SettingsDirty) << c.name;
            EXPECT_EQ(window->settings().ForeColour, changed.ForeColour) << c.name;
            if (c.folderInPlace) {
                EXPECT_TRUE(fs::is_directory(folder.profile())) << c.name;
                // An empty folder shows that nothing was written into it. The repair needs that as
                // well, since fs::remove deletes a folder only when it is empty.
                EXPECT_TRUE(fs::is_empty(folder.profile())) << c.name;
            } else {
                EXPECT_EQ(folder.profileText(), PlainProfile) << c.name;
                EXPECT_EQ(namesIn(folder.profile().parent_path()),
                          std::set<std::string>{"Tessavue.ini"})
                    << c.name;
            }

            c.repair(folder);
            testing::trigger(*window, "mnuExit");
            EXPECT_FALSE(window->isVisible()) << c.name;
            // With a folder in its place there is no old text to keep, so a whole new profile with
            // every section is expected. Otherwise only the FontSimp digit may differ from the old
            // one.
            const std::string expected =
                c.folderInPlace ? "[Colours]\nForeColour0=0\nBackColour0=2\n\n[Font]\nFontSimp=0\n"
                                  "\n[Page]\nNumC_Line=92\nLineGap=6\n"
                                : withOriginalSet(PlainProfile);
            EXPECT_EQ(folder.profileText(), expected) << c.name;
        });
        EXPECT_TRUE(passed) << c.name;
    }
}

// Pseudo-random bytes from a fixed seed, so each run reads the same garbage and a failure can be
// repeated. The unsigned state wraps at 32 bits, and each byte is bits 23 to 30 of it: the first
// state is 3554416254, shifted down to 423, of which the cast keeps 167.
std::string garbage(std::size_t bytes) {
    std::string text(bytes, '\0');
    std::uint32_t state = 12345;
    for (char& c : text) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 23);
    }
    return text;
}

struct OddProfile {
    const char* name;
    // A function rather than a string, so the ten megabytes are built only inside the child that
    // runs the case.
    std::function<std::string()> text;
    std::int16_t NumC_Line; // as read from it
};

TEST(ProfileFaults, GarbageOrTenMegabytesAreReadAndKept) {
    const std::vector<OddProfile> cases = {
        {"binary garbage", [] { return garbage(64 << 10); }, 92},
        {"10 MB of comments, then the page width",
         [] {
             std::string text;
             // Each round adds 81 bytes, so the loop stops after 129454 lines at 10485774 bytes.
             // The page width comes last, so it is found only by reading past all of them.
             while (text.size() < (10 << 20)) {
                 text += "; " + std::string(77, 'c') + "\r\n";
             }
             return text + "[Page]\r\nNumC_Line=60\r\n";
         },
         60},
    };
    for (const OddProfile& c : cases) {
        const bool passed = testing::inViewerProcess([&] {
            ViewerFolder folder(true, true);
            const std::string old = c.text();
            folder.writeProfile(old);
            {
                // The inner block destroys this window before the saved file is examined and a
                // second viewer is started.
                auto window = testing::startViewer();
                // Whatever does not parse gives each key's default.
                EXPECT_EQ(window->settings().ForeColour, clBlack) << c.name;
                EXPECT_EQ(window->settings().BackColour, 2u) << c.name;
                EXPECT_TRUE(window->settings().FontSimp) << c.name;
                EXPECT_EQ(window->settings().NumC_Line, c.NumC_Line) << c.name;
                EXPECT_FALSE(window->settings().SettingsDirty) << c.name;
                testing::trigger(*window, "mnuOriginal");
                testing::trigger(*window, "mnuExit");
                EXPECT_FALSE(window->isVisible()) << c.name;
            }
            const auto saved = folder.profileText();
            ASSERT_TRUE(saved) << c.name;
            // Neither text has a [Font] section that could be changed in place, so the saved
            // setting has to come after the old bytes, which remain an exact prefix.
            EXPECT_TRUE(saved->starts_with(old)) << c.name << ": its lines are kept";
            // A second start shows that the setting added behind the old text is also found again
            // when read.
            auto again = testing::startViewer();
            EXPECT_FALSE(again->settings().FontSimp) << c.name;
            EXPECT_EQ(again->settings().NumC_Line, c.NumC_Line) << c.name;
        });
        EXPECT_TRUE(passed) << c.name;
    }
}

} // namespace
} // namespace tessavue
