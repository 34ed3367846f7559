// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/colour.h"
#include "text/encoding/encoding.h"
#include "text/encoding/script.h"
#include "text/typesetting.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessavue {

// What the reader chose beyond the five settings, kept in the profile's
// section [Reading] and written only when it changed.
struct ReadingSettings {
    // How texts are read: key Encoding, GB2312 (bytes as they are) unless
    // the profile names another encoding.
    encoding::Encoding Encoding = encoding::Encoding::GB2312;
    // Key LineLimit: 1 (the default) keeps the classic table of at most
    // 16368 lines, 0 lays out texts of any length.
    bool LineLimit = true;
    // Key RememberPosition: 1 keeps where each text was left, 0 (the
    // default) does not.
    bool RememberPosition = false;
    // Key Zoom: each pixel of the page drawn as a Zoom x Zoom block, from
    // MinZoom to MaxZoom; 1 (the default) draws the page as it is.
    int Zoom = 1;
    static constexpr int MinZoom = 1;
    static constexpr int MaxZoom = 4;
    // Key AutoScrollInterval: the milliseconds between the lines of Auto
    // Scroll, from MinAutoScroll to MaxAutoScroll.
    int AutoScrollInterval = 1500;
    static constexpr int MinAutoScroll = 100;
    static constexpr int MaxAutoScroll = 60000;
    // Key ChapterPattern: the reader's own chapter rule, a PCRE2 pattern in
    // UTF-8; empty (the default) finds chapters by the automatic rules.
    std::string ChapterPattern;
    // Key VolumePattern: the volumes of that rule, a pattern too; empty (the
    // default) for a rule of chapters alone.
    std::string VolumePattern;
    // How texts are typeset: key LineBreaking (Chinese, or Classic, the
    // default), Paragraphs (Reflow joins a hard-wrapped text's lines, or
    // AsWritten, the default), Indent (the full-width spaces a paragraph
    // starts with, 0 to 4; without the key, the file's own) and BlankLines
    // (0 or 1 for a run of blank lines; without the key, as the file has
    // them).
    Typesetting Typeset;
    static constexpr int MostIndent = 4;
    // Key FitWidth: 1 lays the lines out to the window's width at every
    // size and zoom; 0 (the default) keeps the page's own width wherever
    // it fits.
    bool FitWidth = false;
    // Key Vertical: 1 sets the text in columns, right to left; 0 (the
    // default) in lines.
    bool Vertical = false;
    // Key TypeSize: the glyph files' size the page is drawn with, 16 (the
    // default), 24 or 32; any other number reads as the nearest of them.
    int TypeSize = 16;
    // Key Script: the script texts are shown in (AsWritten, the default,
    // Simplified, Traditional, Taiwan or HongKong, whatever its case;
    // anything else reads as AsWritten).
    encoding::Script Script = encoding::Script::AsWritten;
    // Read Aloud's voice, key SpeechVoice: a voice's name as the speech
    // service gives it (empty, the default: its first Mandarin voice); and
    // its rate, key SpeechRate, from MinSpeechRate to MaxSpeechRate (0, the
    // default, the service's own).
    std::string SpeechVoice;
    int SpeechRate = 0;
    static constexpr int MinSpeechRate = -10;
    static constexpr int MaxSpeechRate = 10;
    bool Dirty = false;
};

// Where the last texts were left, oldest first: each text's full path and
// the byte offset its top line starts at. Kept in the section [Positions],
// the names percent-encoded so that any name comes back exactly.
struct Positions {
    static constexpr std::size_t Kept = 100;
    std::vector<std::pair<std::string, std::int64_t>> texts;
    // What this run remembered, oldest first. At writing these win over the
    // profile's entries for the same texts, and every other entry the
    // profile holds then (another window's too) is kept, up to Kept.
    std::vector<std::pair<std::string, std::int64_t>> changed;
    // What this run forgot: gone from the profile at writing too.
    std::vector<std::string> forgotten;
    bool Dirty = false;

    // The offset kept for `path`, if any.
    std::optional<std::int64_t> find(const std::string& path) const;
    // Keeps `offset` for `path` as the newest, forgetting the oldest past
    // Kept; sets Dirty.
    void remember(const std::string& path, std::int64_t offset);
    // Forgets `path` (a text that is no longer there); sets Dirty.
    void forget(const std::string& path);
    // The newest `count` texts, newest first.
    std::vector<std::string> newest(std::size_t count) const;
};

// The bookmarks of the last texts, oldest text first: each text's full path
// and the byte offsets of the line starts marked, in text order. Kept in the
// section [Bookmarks], a line a text, the name encoded as in [Positions] and
// the offsets separated by commas.
struct Bookmarks {
    static constexpr std::size_t Kept = 100;
    static constexpr std::size_t PerText = 1000;
    std::vector<std::pair<std::string, std::vector<std::int64_t>>> texts;
    // A bookmark this run added or removed.
    struct Change {
        std::string path;
        std::int64_t offset = 0;
        bool added = false;
    };
    // This run's changes, in order: at writing they are made again on what
    // the profile holds then, so that another window's bookmarks of the same
    // text stay, and the lines of the texts this run did not change are
    // left as they are written.
    std::vector<Change> changes;
    bool Dirty = false;

    // The bookmarks of `path`, in text order.
    std::vector<std::int64_t> of(const std::string& path) const;
    // Adds `offset` to `path`'s bookmarks (once) and makes the text the
    // newest, forgetting the oldest text past Kept; sets Dirty. Returns
    // false, changing nothing, when the text holds PerText bookmarks
    // already.
    bool add(const std::string& path, std::int64_t offset);
    // Removes `offset` from `path`'s bookmarks; sets Dirty.
    void remove(const std::string& path, std::int64_t offset);
    // `path`'s bookmarks as `offsets` (sorted, at most PerText kept), the
    // text the newest; none: the text goes. Records no change.
    void set(const std::string& path, std::vector<std::int64_t> offsets);
};

// A file name as a profile key: every byte but small letters, digits and
// / . _ - as %XX (capitals too: keys match in any case, file names do not);
// and back, any %XX and any other byte taken as it stands.
std::string encodedName(const std::string& name);
std::optional<std::string> decodedName(std::string_view key);

// The five user settings that outlive the program, and whether one changed.
struct Settings {
    Colour ForeColour = clGreen;
    Colour BackColour = clWhite;
    bool FontSimp = true;
    // Twice the Chinese characters per line, and the pixels between lines.
    std::int16_t NumC_Line = 92;
    std::int16_t LineGap = 6;
    // A setting changed since start-up, or there was no profile to read.
    bool SettingsDirty = false;
    // The profile could not be looked up at start-up: this run never writes
    // it, so the user's settings in it are not lost.
    bool KeepProfile = false;
    ReadingSettings Reading{};
    Positions Places{};
    Bookmarks Marks{};
};

// What start-up found where the profile should be: a profile (`found`),
// nothing (neither), or no answer, with the lookup's errno in `error`.
struct ProfileRead {
    bool found = false;
    int error = 0;
    explicit operator bool() const { return found; }
};

// The page values the page dialog can give; values read from a hand-edited
// profile are brought into these ranges so the text can always be laid out.
inline constexpr std::int16_t MinNumC_Line = 40;
inline constexpr std::int16_t MaxNumC_Line = 100;
inline constexpr std::int16_t MinLineGap = 1;
inline constexpr std::int16_t MaxLineGap = 20;

// The settings of a first run without a profile: green on white, the
// simplified set, 46 characters per line, a gap of 6, and SettingsDirty set
// so that the profile is made at shutdown.
Settings FirstRunSettings();

// Start-up: reads the profile at `path` into `settings` and reports it found
// (SettingsDirty clear). Only when nothing is there does it give the
// first-run settings. Missing keys and values that do not parse give each
// key's own default, which differs from the first-run value; so does a
// profile that cannot be read, and one that cannot even be looked up, which
// is reported with its error and kept as it is (KeepProfile).
ProfileRead LoadSettings(const std::string& path, Settings& settings);

// Writes the five settings to the profile at `path` when SettingsDirty is
// set, and the reading settings when they changed, keeping every other
// line of it; otherwise, or with KeepProfile, writes nothing. Raises
// RunTimeError "Unable to write to <path>" when the profile cannot be
// written; the old profile is then untouched.
void SaveSettings(const std::string& path, const Settings& settings);

// While the program runs: writes this run's own sections that changed
// ([Reading], [Positions], [Bookmarks]) as SaveSettings does, leaving the
// five settings for the exit, and marks them written, so that a program
// ended without its exit loses none of them. Raises as SaveSettings does.
void SaveOwnSections(const std::string& path, Settings& settings);

// "Unable to write to <path>"
std::string unableToWriteMessage(const std::string& path);

// What the user is told at start-up when the profile cannot be read.
std::string unreadableProfileMessage(const std::string& path, int error);

} // namespace tessavue
