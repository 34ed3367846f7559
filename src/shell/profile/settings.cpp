#include "profile/settings.h"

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

} // namespace

Settings FirstRunSettings() {
    Settings settings;
    settings.SettingsDirty = true;
    return settings;
}

bool LoadSettings(const std::string& path, Settings& settings) {
    if (!fileExists(path)) {
        settings = FirstRunSettings();
        return false;
    }
    // A profile that exists but cannot be read gives every key's default.
    const IniText ini(readWholeFile(path).value_or(""));
    settings.ForeColour = static_cast<Colour>(readInteger(ini, Colours, ForeKey, 0));
    settings.BackColour = static_cast<Colour>(readInteger(ini, Colours, BackKey, 2));
    settings.FontSimp = readInteger(ini, Font, FontKey, 1) != 0;
    settings.NumC_Line = readPageValue(ini, WidthKey, 92, MinNumC_Line, MaxNumC_Line);
    settings.LineGap = readPageValue(ini, GapKey, 6, MinLineGap, MaxLineGap);
    settings.SettingsDirty = false;
    return true;
}

void SaveSettings(const std::string& path, const Settings& settings) {
    if (!settings.SettingsDirty) {
        return;
    }
    std::string old;
    if (fileExists(path)) {
        // Writing over a profile that cannot be read would lose its other
        // lines, so it counts as one that cannot be written.
        auto bytes = readWholeFile(path);
        if (!bytes) {
            throw RunTimeError(unableToWriteMessage(path));
        }
        old = std::move(*bytes);
    }
    IniText ini(old);
    ini.setValue(Colours, ForeKey, decimal(settings.ForeColour));
    ini.setValue(Colours, BackKey, decimal(settings.BackColour));
    ini.setValue(Font, FontKey, settings.FontSimp ? "1" : "0");
    ini.setValue(Page, WidthKey, std::to_string(settings.NumC_Line));
    ini.setValue(Page, GapKey, std::to_string(settings.LineGap));
    if (!replaceFileContents(path, ini.bytes())) {
        throw RunTimeError(unableToWriteMessage(path));
    }
}

std::string unableToWriteMessage(const std::string& path) {
    return "Unable to write to " + path;
}

} // namespace tessavue
