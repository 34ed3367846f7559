#include "profile/settings.h"

#include "files/file_lookup.h"
#include "profile/ini_text.h"
#include "profile/profile_file.h"
#include "profile/profile_integer.h"
#include "text/run_time_error.h"

#include <algorithm>

namespace tessavue {
namespace {

// The profile's keys, in the order they are read and written.
constexpr const char* Colours = "Colours";
constexpr const char* Font = "Font";
constexpr const char* Page = "Page";
constexpr const char* ForeKey = "ForeColour0";
constexpr const char* BackKey = "BackColour0";
constexpr const char* FontKey = "FontSimp";
constexpr const char* WidthKey = "NumC_Line";
constexpr const char* GapKey = "LineGap";
constexpr const char* Reading = "Reading";
constexpr const char* EncodingKey = "Encoding";

std::int32_t readInteger(const IniText& ini, const char* section, const char* key,
                         std::int32_t fallback) {
    const auto text = ini.value(section, key);
    return text ? profileInteger(*text, fallback) : fallback;
}

// The low 16 bits of what was read, brought into the page dialog's range.
std::int16_t readPageValue(const IniText& ini, const char* key, std::int32_t fallback,
                           std::int16_t low, std::int16_t high) {
    const auto bits = static_cast<std::uint16_t>(
        static_cast<std::uint32_t>(readInteger(ini, Page, key, fallback)));
    return std::clamp(static_cast<std::int16_t>(bits), low, high);
}

std::string decimal(Colour colour) {
    return std::to_string(static_cast<std::int32_t>(colour));
}

// Anything but the name of an encoding reads as GB2312.
ReadingSettings readReading(const IniText& ini) {
    ReadingSettings reading;
    if (const auto text = ini.value(Reading, EncodingKey)) {
        reading.Encoding = encoding::parseEncoding(*text).value_or(encoding::Encoding::GB2312);
    }
    return reading;
}

} // namespace

Settings FirstRunSettings() {
    Settings settings;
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
    settings.ForeColour = static_cast<Colour>(readInteger(ini, Colours, ForeKey, 0));
    settings.BackColour = static_cast<Colour>(readInteger(ini, Colours, BackKey, 2));
    settings.FontSimp = readInteger(ini, Font, FontKey, 1) != 0;
    settings.NumC_Line = readPageValue(ini, WidthKey, 92, MinNumC_Line, MaxNumC_Line);
    settings.LineGap = readPageValue(ini, GapKey, 6, MinLineGap, MaxLineGap);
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
        ini.setValue(Colours, ForeKey, decimal(settings.ForeColour));
        ini.setValue(Colours, BackKey, decimal(settings.BackColour));
        ini.setValue(Font, FontKey, settings.FontSimp ? "1" : "0");
        ini.setValue(Page, WidthKey, std::to_string(settings.NumC_Line));
        ini.setValue(Page, GapKey, std::to_string(settings.LineGap));
    }
    if (settings.Reading.Dirty) {
        ini.setValue(Reading, EncodingKey, encoding::encodingName(settings.Reading.Encoding));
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
