// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/settings.h"

#include "base/ascii_case.h"
#include "base/run_time_error.h"
#include "files/file_lookup.h"
#include "files/folder_lock.h"
#include "profile/ini_text.h"
#include "profile/profile_file.h"
#include "profile/profile_integer.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace tessavue {
namespace {

constexpr const char* Reading = "Reading";
constexpr const char* EncodingKey = "Encoding";
constexpr const char* LineLimitKey = "LineLimit";
constexpr const char* RememberKey = "RememberPosition";
constexpr const char* ZoomKey = "Zoom";
constexpr const char* AutoScrollKey = "AutoScrollInterval";
constexpr const char* ChapterPatternKey = "ChapterPattern";
constexpr const char* VolumePatternKey = "VolumePattern";
constexpr const char* LineBreakingKey = "LineBreaking";
constexpr const char* ParagraphsKey = "Paragraphs";
constexpr const char* IndentKey = "Indent";
constexpr const char* BlankLinesKey = "BlankLines";
constexpr const char* FitWidthKey = "FitWidth";
constexpr const char* VerticalKey = "Vertical";
constexpr const char* TypeSizeKey = "TypeSize";
constexpr const char* ScriptKey = "Script";
constexpr const char* SpeechVoiceKey = "SpeechVoice";
constexpr const char* SpeechRateKey = "SpeechRate";
constexpr const char* PositionsSection = "Positions";
constexpr const char* BookmarksSection = "Bookmarks";

// How a setting is read and written.
enum class Kind {
    Colour,    // a signed decimal integer of the colour's value
    Boolean,   // any integer but 0 is true; written "1" or "0"
    PageValue, // the low 16 bits of what is read, brought into [low, high]
};

// One key of the profile: where it lives, its default when the key is
// missing, its first-run value, and the setting it holds.
struct Key {
    const char* section;
    const char* name;
    std::int32_t missing;
    std::int32_t firstRun;
    Kind kind;
    std::int32_t (*get)(const Settings&);
    void (*set)(Settings&, std::int32_t);
    std::int16_t low = 0;
    std::int16_t high = 0;
};

// The five keys, in the order they are read and written.
const Key Keys[] = {
    {"Colours", "ForeColour0", 0, static_cast<std::int32_t>(clGreen), Kind::Colour,
     [](const Settings& s) { return static_cast<std::int32_t>(s.ForeColour); },
     [](Settings& s, std::int32_t v) { s.ForeColour = static_cast<Colour>(v); }},
    {"Colours", "BackColour0", 2, static_cast<std::int32_t>(clWhite), Kind::Colour,
     [](const Settings& s) { return static_cast<std::int32_t>(s.BackColour); },
     [](Settings& s, std::int32_t v) { s.BackColour = static_cast<Colour>(v); }},
    {"Font", "FontSimp", 1, 1, Kind::Boolean,
     [](const Settings& s) { return static_cast<std::int32_t>(s.FontSimp); },
     [](Settings& s, std::int32_t v) { s.FontSimp = v != 0; }},
    {"Page", "NumC_Line", 92, 92, Kind::PageValue,
     [](const Settings& s) { return static_cast<std::int32_t>(s.NumC_Line); },
     [](Settings& s, std::int32_t v) { s.NumC_Line = static_cast<std::int16_t>(v); }, MinNumC_Line,
     MaxNumC_Line},
    {"Page", "LineGap", 6, 6, Kind::PageValue,
     [](const Settings& s) { return static_cast<std::int32_t>(s.LineGap); },
     [](Settings& s, std::int32_t v) { s.LineGap = static_cast<std::int16_t>(v); }, MinLineGap,
     MaxLineGap},
};

std::int32_t readKey(const IniText& ini, const Key& key) {
    const auto text = ini.value(key.section, key.name);
    const std::int32_t value = text ? profileInteger(*text, key.missing) : key.missing;
    switch (key.kind) {
    case Kind::Boolean:
        return value != 0 ? 1 : 0;
    case Kind::PageValue: {
        const auto bits = static_cast<std::int16_t>(
            static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
        return std::clamp(bits, key.low, key.high);
    }
    default:
        return value;
    }
}

std::string writtenValue(const Key& key, std::int32_t value) {
    if (key.kind == Kind::Boolean) {
        return value != 0 ? "1" : "0";
    }
    return std::to_string(value);
}

// Words are read whatever their case; a number out of its range is
// brought into it, and one that is not a number leaves the key's default.
void readTypesetting(const IniText& ini, ReadingSettings& reading) {
    const auto is = [](const std::optional<std::string>& text, std::string_view word) {
        return text && SameIgnoringCase(*text, word);
    };
    reading.Typeset.chineseBreaking = is(ini.value(Reading, LineBreakingKey), "Chinese");
    reading.Typeset.joinLines = is(ini.value(Reading, ParagraphsKey), "Reflow");
    if (const auto text = ini.value(Reading, IndentKey)) {
        const std::int32_t indent = profileInteger(*text, -1);
        reading.Typeset.indent = indent < 0 ? -1 : std::min(indent, ReadingSettings::MostIndent);
    }
    if (const auto text = ini.value(Reading, BlankLinesKey)) {
        const std::int32_t blanks = profileInteger(*text, -1);
        reading.Typeset.blankLines = blanks < 0 ? -1 : std::min(blanks, 1);
    }
    if (const auto text = ini.value(Reading, FitWidthKey)) {
        reading.FitWidth = profileInteger(*text, 0) != 0;
    }
    if (const auto text = ini.value(Reading, VerticalKey)) {
        reading.Vertical = profileInteger(*text, 0) != 0;
    }
    if (const auto text = ini.value(Reading, TypeSizeKey)) {
        const std::int32_t size = profileInteger(*text, 16);
        reading.TypeSize = size >= 28 ? 32 : size >= 20 ? 24 : 16;
    }
}

// Anything but the name of an encoding reads as GB2312.
ReadingSettings readReading(const IniText& ini) {
    ReadingSettings reading;
    if (const auto text = ini.value(Reading, EncodingKey)) {
        reading.Encoding = encoding::parseEncoding(*text).value_or(encoding::Encoding::GB2312);
    }
    // Only 0 lifts the limit; anything else keeps it.
    if (const auto text = ini.value(Reading, LineLimitKey)) {
        reading.LineLimit = profileInteger(*text, 1) != 0;
    }
    if (const auto text = ini.value(Reading, RememberKey)) {
        reading.RememberPosition = profileInteger(*text, 0) != 0;
    }
    // A zoom out of its range is brought into it.
    if (const auto text = ini.value(Reading, ZoomKey)) {
        reading.Zoom = std::clamp(profileInteger(*text, 1), ReadingSettings::MinZoom,
                                  ReadingSettings::MaxZoom);
    }
    if (const auto text = ini.value(Reading, AutoScrollKey)) {
        reading.AutoScrollInterval =
            std::clamp(profileInteger(*text, reading.AutoScrollInterval),
                       ReadingSettings::MinAutoScroll, ReadingSettings::MaxAutoScroll);
    }
    if (const auto text = ini.value(Reading, VolumePatternKey)) {
        reading.VolumePattern = std::string(*text);
    }
    readTypesetting(ini, reading);
    if (const auto text = ini.value(Reading, ChapterPatternKey)) {
        reading.ChapterPattern = std::string(*text);
    }
    if (const auto text = ini.value(Reading, ScriptKey)) {
        reading.Script = encoding::ScriptNamed(*text).value_or(encoding::Script::AsWritten);
    }
    if (const auto text = ini.value(Reading, SpeechVoiceKey)) {
        reading.SpeechVoice = std::string(*text);
    }
    if (const auto text = ini.value(Reading, SpeechRateKey)) {
        reading.SpeechRate = std::clamp(profileInteger(*text, 0), ReadingSettings::MinSpeechRate,
                                        ReadingSettings::MaxSpeechRate);
    }
    return reading;
}

// The typesetting's keys; a choice that keeps the file's own (the indent,
// the blank lines) is the key's absence.
template <class Write>
void writeTypesetting(IniText& ini, const ReadingSettings& reading, const Write& write) {
    const Typesetting& how = reading.Typeset;
    write(LineBreakingKey, !how.chineseBreaking, how.chineseBreaking ? "Chinese" : "Classic");
    write(ParagraphsKey, !how.joinLines, how.joinLines ? "Reflow" : "AsWritten");
    for (const auto& [key, value] :
         {std::pair{IndentKey, how.indent}, std::pair{BlankLinesKey, how.blankLines}}) {
        if (value >= 0) {
            ini.setValue(Reading, key, std::to_string(value));
        } else {
            ini.removeKeys(Reading, [name = std::string_view(key)](std::string_view written) {
                return SameIgnoringCase(written, name);
            });
        }
    }
    write(FitWidthKey, !reading.FitWidth, reading.FitWidth ? "1" : "0");
    write(VerticalKey, !reading.Vertical, reading.Vertical ? "1" : "0");
    const std::string typeSize = std::to_string(reading.TypeSize);
    write(TypeSizeKey, reading.TypeSize == 16, typeSize.c_str());
    const std::string script(encoding::ScriptName(reading.Script));
    write(ScriptKey, reading.Script == encoding::Script::AsWritten, script.c_str());
    write(SpeechVoiceKey, reading.SpeechVoice.empty(), reading.SpeechVoice.c_str());
    const std::string rate = std::to_string(reading.SpeechRate);
    write(SpeechRateKey, reading.SpeechRate == 0, rate.c_str());
}

// The newest `kept` entries of a section (the last in it): of a longer
// one only those are read, as writing would keep no more.
std::vector<std::pair<std::string_view, std::string_view>>
newestEntries(const IniText& ini, const char* section, std::size_t kept) {
    auto entries = ini.entries(section);
    if (entries.size() > kept) {
        entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(kept));
    }
    return entries;
}

// A byte offset written in decimal, nothing else; none for anything else.
std::optional<std::int64_t> offsetOf(std::string_view text) {
    std::int64_t offset = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), offset);
    if (error != std::errc() || end != text.data() + text.size() || offset < 0) {
        return std::nullopt;
    }
    return offset;
}

// Keys that do not decode, and offsets that do not parse, are passed over.
Positions readPositions(const IniText& ini) {
    Positions places;
    for (const auto& [key, value] : newestEntries(ini, PositionsSection, Positions::Kept)) {
        const auto name = decodedName(key);
        const auto offset = offsetOf(value);
        if (name && offset) {
            places.texts.emplace_back(*name, *offset);
        }
    }
    return places;
}

// The profile's positions as they are now, with this run's changes on top.
Positions mergedPositions(Positions onDisk, const Positions& ours) {
    for (const std::string& name : ours.forgotten) {
        std::erase_if(onDisk.texts, [&name](const auto& text) { return text.first == name; });
    }
    for (const auto& [name, offset] : ours.changed) {
        onDisk.remember(name, offset);
    }
    return onDisk;
}

// A text's offsets: decimal numbers separated by commas, blanks around each
// allowed. Each is read on its own: one that does not parse is passed over
// and the others are kept.
std::vector<std::int64_t> offsetsOf(std::string_view value) {
    std::vector<std::int64_t> offsets;
    while (!value.empty()) {
        const std::size_t comma = std::min(value.find(','), value.size());
        std::string_view item = value.substr(0, comma);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) {
            item.remove_prefix(1);
        }
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) {
            item.remove_suffix(1);
        }
        if (const auto offset = offsetOf(item)) {
            offsets.push_back(*offset);
        }
        value.remove_prefix(std::min(comma + 1, value.size()));
    }
    return offsets;
}

Bookmarks readBookmarks(const IniText& ini) {
    Bookmarks marks;
    for (const auto& [key, value] : newestEntries(ini, BookmarksSection, Bookmarks::Kept)) {
        const auto name = decodedName(key);
        std::vector<std::int64_t> offsets = offsetsOf(value);
        if (name && !offsets.empty()) {
            marks.set(*name, std::move(offsets));
        }
    }
    return marks;
}

std::string offsetsLine(const std::vector<std::int64_t>& offsets) {
    std::string value;
    for (const std::int64_t offset : offsets) {
        value += (value.empty() ? "" : ",") + std::to_string(offset);
    }
    return value;
}

// This run's changes made again on the profile as it is now: each text
// changed gets its line anew, as the newest, with what the profile holds
// for it and this run's adds and removes; every other line stays as it is
// written, but for the oldest past Kept.
void writeBookmarks(IniText& ini, const Bookmarks& ours) {
    const Bookmarks onDisk = readBookmarks(ini);
    std::vector<std::string> touched;
    for (const Bookmarks::Change& change : ours.changes) {
        std::erase(touched, change.path);
        touched.push_back(change.path);
    }
    for (const std::string& name : touched) {
        std::vector<std::int64_t> offsets = onDisk.of(name);
        for (const Bookmarks::Change& change : ours.changes) {
            if (change.path != name) {
                continue;
            }
            std::erase(offsets, change.offset);
            if (change.added) {
                offsets.push_back(change.offset);
            }
        }
        std::sort(offsets.begin(), offsets.end());
        if (offsets.size() > Bookmarks::PerText) {
            offsets.resize(Bookmarks::PerText);
        }
        ini.removeKeys(BookmarksSection,
                       [&name](std::string_view key) { return decodedName(key) == name; });
        if (!offsets.empty()) {
            ini.appendValue(BookmarksSection, encodedName(name), offsetsLine(offsets));
        }
    }
    const auto entries = ini.entries(BookmarksSection);
    if (entries.size() > Bookmarks::Kept) {
        std::vector<std::string> oldest;
        for (std::size_t i = 0; i < entries.size() - Bookmarks::Kept; ++i) {
            oldest.emplace_back(entries[i].first);
        }
        ini.removeKeys(BookmarksSection, [&oldest](std::string_view key) {
            return std::find(oldest.begin(), oldest.end(), key) != oldest.end();
        });
    }
}

void writePositions(IniText& ini, const Positions& places) {
    ini.removeKeys(PositionsSection);
    for (const auto& [name, offset] : places.texts) {
        ini.setValue(PositionsSection, encodedName(name), std::to_string(offset));
    }
}

} // namespace

Settings FirstRunSettings() {
    Settings settings;
    for (const Key& key : Keys) {
        key.set(settings, key.firstRun);
    }
    settings.SettingsDirty = true;
    return settings;
}

ProfileRead LoadSettings(const std::string& path, Settings& settings) {
    const files::Lookup lookup = files::lookUp(path);
    if (lookup.state == files::Lookup::State::Missing) {
        settings = FirstRunSettings();
        return {};
    }
    // A profile that is there but cannot be read gives every key's default,
    // as one without keys does; SaveSettings will not write over it. One
    // that cannot even be looked up may hold anything, so this run leaves it
    // alone and says why.
    const bool lookedUp = lookup.state == files::Lookup::State::Found;
    const IniText ini(lookedUp ? files::readWholeFile(path).bytes : std::string());
    for (const Key& key : Keys) {
        key.set(settings, readKey(ini, key));
    }
    settings.SettingsDirty = false;
    settings.KeepProfile = !lookedUp;
    settings.Reading = readReading(ini);
    settings.Places = readPositions(ini);
    settings.Marks = readBookmarks(ini);
    return {lookedUp, lookup.error};
}

void SaveOwnSections(const std::string& path, Settings& settings) {
    Settings own = settings;
    own.SettingsDirty = false;
    SaveSettings(path, own);
    settings.Reading.Dirty = false;
    settings.Places.Dirty = false;
    settings.Places.changed.clear();
    settings.Places.forgotten.clear();
    settings.Marks.Dirty = false;
    settings.Marks.changes.clear();
}

void SaveSettings(const std::string& path, const Settings& settings) {
    if ((!settings.SettingsDirty && !settings.Reading.Dirty && !settings.Places.Dirty &&
         !settings.Marks.Dirty) ||
        settings.KeepProfile) {
        return;
    }
    // Two windows that exit at once take turns with the profile, so that
    // neither writes over what the other merged in.
    const files::FolderLock turn(std::filesystem::path(path).parent_path().string());
    // Only a profile that is surely not there is made from nothing; one that
    // cannot be looked up or read would lose its other lines, so it counts
    // as one that cannot be written.
    std::string old;
    const files::Lookup lookup = files::lookUp(path);
    if (lookup.state == files::Lookup::State::Unknown) {
        throw RunTimeError(unableToWriteMessage(path));
    }
    if (lookup.state == files::Lookup::State::Found) {
        files::WholeFile profile = files::readWholeFile(path);
        if (profile.error != 0) {
            throw RunTimeError(unableToWriteMessage(path));
        }
        old = std::move(profile.bytes);
    }
    IniText ini(old);
    if (settings.SettingsDirty) {
        for (const Key& key : Keys) {
            ini.setValue(key.section, key.name, writtenValue(key, key.get(settings)));
        }
    }
    if (settings.Reading.Dirty) {
        // A key is added only for a value other than its default.
        const ReadingSettings defaults;
        const auto write = [&ini](const char* key, bool isDefault, const char* value) {
            if (!isDefault || ini.value(Reading, key)) {
                ini.setValue(Reading, key, value);
            }
        };
        write(EncodingKey, settings.Reading.Encoding == defaults.Encoding,
              encoding::encodingName(settings.Reading.Encoding));
        write(LineLimitKey, settings.Reading.LineLimit, settings.Reading.LineLimit ? "1" : "0");
        write(RememberKey, !settings.Reading.RememberPosition,
              settings.Reading.RememberPosition ? "1" : "0");
        const std::string zoom = std::to_string(settings.Reading.Zoom);
        write(ZoomKey, settings.Reading.Zoom == defaults.Zoom, zoom.c_str());
        const std::string interval = std::to_string(settings.Reading.AutoScrollInterval);
        write(AutoScrollKey, settings.Reading.AutoScrollInterval == defaults.AutoScrollInterval,
              interval.c_str());
        writeTypesetting(ini, settings.Reading, write);
        // A pattern is written to read back exactly; one holding a line
        // break (which the window never keeps) is not written at all.
        for (const auto& [key, pattern] :
             {std::pair{ChapterPatternKey, &settings.Reading.ChapterPattern},
              std::pair{VolumePatternKey, &settings.Reading.VolumePattern}}) {
            if (IniText::canHold(*pattern)) {
                write(key, pattern->empty(), IniText::readingBackAs(*pattern).c_str());
            }
        }
    }
    if (settings.Places.Dirty) {
        // Read again just now: another window may have written since.
        writePositions(ini, mergedPositions(readPositions(ini), settings.Places));
    }
    if (settings.Marks.Dirty) {
        writeBookmarks(ini, settings.Marks);
    }
    if (!replaceFileContents(path, ini.bytes())) {
        throw RunTimeError(unableToWriteMessage(path));
    }
}

std::optional<std::int64_t> Positions::find(const std::string& path) const {
    for (const auto& [name, offset] : texts) {
        if (name == path) {
            return offset;
        }
    }
    return std::nullopt;
}

void Positions::remember(const std::string& path, std::int64_t offset) {
    std::erase_if(texts, [&path](const auto& text) { return text.first == path; });
    texts.emplace_back(path, offset);
    std::erase_if(changed, [&path](const auto& text) { return text.first == path; });
    changed.emplace_back(path, offset);
    if (changed.size() > Kept) {
        changed.erase(changed.begin());
    }
    std::erase(forgotten, path);
    if (texts.size() > Kept) {
        texts.erase(texts.begin(),
                    texts.begin() + static_cast<std::ptrdiff_t>(texts.size() - Kept));
    }
    Dirty = true;
}

void Positions::forget(const std::string& path) {
    std::erase_if(texts, [&path](const auto& text) { return text.first == path; });
    std::erase_if(changed, [&path](const auto& text) { return text.first == path; });
    if (std::find(forgotten.begin(), forgotten.end(), path) == forgotten.end()) {
        forgotten.push_back(path);
    }
    Dirty = true;
}

std::vector<std::int64_t> Bookmarks::of(const std::string& path) const {
    for (const auto& [name, offsets] : texts) {
        if (name == path) {
            return offsets;
        }
    }
    return {};
}

void Bookmarks::set(const std::string& path, std::vector<std::int64_t> offsets) {
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    if (offsets.size() > PerText) {
        offsets.resize(PerText);
    }
    std::erase_if(texts, [&path](const auto& text) { return text.first == path; });
    if (!offsets.empty()) {
        texts.emplace_back(path, std::move(offsets));
    }
    if (texts.size() > Kept) {
        texts.erase(texts.begin(),
                    texts.begin() + static_cast<std::ptrdiff_t>(texts.size() - Kept));
    }
}

bool Bookmarks::add(const std::string& path, std::int64_t offset) {
    std::vector<std::int64_t> offsets = of(path);
    if (std::find(offsets.begin(), offsets.end(), offset) == offsets.end()) {
        if (offsets.size() >= PerText) {
            return false;
        }
        offsets.push_back(offset);
    }
    set(path, std::move(offsets));
    changes.push_back({path, offset, true});
    Dirty = true;
    return true;
}

void Bookmarks::remove(const std::string& path, std::int64_t offset) {
    std::vector<std::int64_t> offsets = of(path);
    std::erase(offsets, offset);
    set(path, std::move(offsets));
    changes.push_back({path, offset, false});
    Dirty = true;
}

std::vector<std::string> Positions::newest(std::size_t count) const {
    std::vector<std::string> names;
    for (auto text = texts.rbegin(); text != texts.rend() && names.size() < count; ++text) {
        names.push_back(text->first);
    }
    return names;
}

std::string encodedName(const std::string& name) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string key;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Capitals too are encoded: the profile's keys match in any case, and
        // /A.txt and /a.txt are two files.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (plain || c == '/' || c == '.' || c == '_' || c == '-') {
            key += c;
        } else {
            key += '%';
            key += Hex[byte >> 4];
            key += Hex[byte & 0xF];
        }
    }
    return key;
}

std::optional<std::string> decodedName(std::string_view key) {
    std::string name;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] != '%') {
            name += key[i];
            continue;
        }
        unsigned byte = 0;
        if (i + 2 >= key.size()) {
            return std::nullopt;
        }
        const auto [end, error] = std::from_chars(key.data() + i + 1, key.data() + i + 3, byte, 16);
        if (error != std::errc() || end != key.data() + i + 3) {
            return std::nullopt;
        }
        name += static_cast<char>(byte);
        i += 2;
    }
    return name;
}

std::string unableToWriteMessage(const std::string& path) {
    return "Unable to write to " + path;
}

std::string unreadableProfileMessage(const std::string& path, int error) {
    return "The settings file " + path + " cannot be read: " + files::describeError(error) +
           ".\nThe default settings are used and the file is left as it is: settings changed "
           "now are not saved.";
}

} // namespace tessavue
