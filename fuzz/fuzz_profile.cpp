// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as the profile, then writes five settings into it and
// reads them back: the reader never fails, the five values come back as
// written, and every other line stays as it was, in order, with its line end.
#include "profile/ini_text.h"
#include "profile/settings.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace tessavue;

struct Line {
    std::string text;
    std::string end;
};

std::vector<Line> linesOf(std::string_view bytes) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t stop = bytes.find_first_of("\r\n", start);
        if (stop == std::string_view::npos) {
            stop = bytes.size();
        }
        std::size_t next = stop;
        if (next < bytes.size()) {
            next += bytes.substr(next, 2) == "\r\n" ? 2 : 1;
        }
        lines.push_back({std::string(bytes.substr(start, stop - start)),
                         std::string(bytes.substr(stop, next - stop))});
        start = next;
    }
    return lines;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return "";
    }
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

std::string lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

bool isOurKey(const std::string& name) {
    const std::string key = lowered(trimmed(name));
    return key == "forecolour0" || key == "backcolour0" || key == "fontsimp" ||
           key == "numc_line" || key == "linegap";
}

// A line the writer may add: a blank line, one of the three headers, or one
// of the five keys with its value.
bool mayBeAdded(const std::string& text) {
    if (text.empty() || text == "[Colours]" || text == "[Font]" || text == "[Page]") {
        return true;
    }
    const auto equals = text.find('=');
    return equals != std::string::npos && isOurKey(text.substr(0, equals));
}

// A key line of ours whose value the writer replaced in place.
bool replacedInPlace(const std::string& before, const std::string& after) {
    const auto equals = before.find('=');
    return equals != std::string::npos &&
           after.compare(0, equals + 1, before, 0, equals + 1) == 0 &&
           isOurKey(before.substr(0, equals));
}

// A UTF-8 byte order mark at the start is no part of the first line: the
// profile keeps it where it was, before whatever lines come first.
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

void keepsEveryOtherLine(std::string_view before, std::string_view after) {
    if (before.starts_with(Utf8Mark) != after.starts_with(Utf8Mark)) {
        std::abort();
    }
    if (before.starts_with(Utf8Mark)) {
        before.remove_prefix(Utf8Mark.size());
        after.remove_prefix(Utf8Mark.size());
    }
    const auto old = linesOf(before);
    const auto now = linesOf(after);
    std::size_t next = 0;
    for (const Line& line : now) {
        if (next < old.size() &&
            (line.text == old[next].text || replacedInPlace(old[next].text, line.text))) {
            // Only a last line without a line end may gain one.
            if (line.end != old[next].end && !(old[next].end.empty() && next + 1 == old.size())) {
                std::abort();
            }
            ++next;
        } else if (!mayBeAdded(line.text)) {
            std::abort();
        }
    }
    if (next != old.size()) {
        std::abort();
    }
}

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

const std::string& profilePath();

void removeProfile() {
    const std::string& path = profilePath();
    ::unlink(path.c_str());
    ::rmdir(path.substr(0, path.rfind('/')).c_str());
}

// A fixed file of this process's own, removed with its folder at exit.
const std::string& profilePath() {
    static const std::string path = [] {
        const std::string folder = "/tmp/fuzz_profile." + std::to_string(::getpid());
        ::mkdir(folder.c_str(), 0700);
        return folder + "/Tessavue.ini";
    }();
    // Registered after the path is made, so it runs before the path goes.
    [[maybe_unused]] static const bool cleanup = std::atexit(removeProfile) == 0;
    return path;
}

// Settings to write, different for each input, inside the ranges a read keeps.
Settings settingsFor(const std::uint8_t* data, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 16777619u;
    }
    Settings settings;
    settings.ForeColour = hash;
    settings.BackColour = hash * 2654435761u;
    settings.FontSimp = (hash & 1) != 0;
    settings.NumC_Line = static_cast<std::int16_t>(MinNumC_Line + hash % 61);
    settings.LineGap = static_cast<std::int16_t>(MinLineGap + (hash >> 8) % 20);
    settings.SettingsDirty = true;
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string before(reinterpret_cast<const char*>(data), size);
    if (IniText(before).bytes() != before) {
        std::abort();
    }
    const std::string& path = profilePath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << before;
    }
    Settings read;
    if (!LoadSettings(path, read) || read.NumC_Line < MinNumC_Line ||
        read.NumC_Line > MaxNumC_Line || read.LineGap < MinLineGap || read.LineGap > MaxLineGap) {
        std::abort();
    }

    const Settings written = settingsFor(data, size);
    SaveSettings(path, written);
    Settings back;
    if (!LoadSettings(path, back) || back.ForeColour != written.ForeColour ||
        back.BackColour != written.BackColour || back.FontSimp != written.FontSimp ||
        back.NumC_Line != written.NumC_Line || back.LineGap != written.LineGap) {
        std::abort();
    }
    keepsEveryOtherLine(before, contentsOf(path));
    return 0;
}
