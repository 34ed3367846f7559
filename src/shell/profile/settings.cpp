// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/settings.h"

#include "files/file_lookup.h"
#include "profile/ini_text.h"
#include "profile/profile_file.h"
#include "profile/profile_integer.h"
#include "text/run_time_error.h"

#include <algorithm>

namespace tessavue {
namespace {

constexpr const char* Reading = "Reading";
constexpr const char* EncodingKey = "Encoding";
constexpr const char* LineLimitKey = "LineLimit";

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
    return reading;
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
    return {lookedUp, lookup.error};
}

void SaveSettings(const std::string& path, const Settings& settings) {
    if ((!settings.SettingsDirty && !settings.Reading.Dirty) || settings.KeepProfile) {
        return;
    }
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
    }
    if (!replaceFileContents(path, ini.bytes())) {
        throw RunTimeError(unableToWriteMessage(path));
    }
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
