// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/glyph_folders.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace tessavue {
namespace {

// Builds an ordered, duplicate-free list of candidate folders from the environment, a build-time
// root and the running program's own path, then tries each until one holds a glyph file. A list
// kept in a function's static variable replaces the computed one while it is not empty. The
// computed list is built afresh at each call, so later changes to the environment count.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The XDG base folders count only when absolute.
void addFolder(std::vector<std::string>& folders, const std::string& base) {
    // This also drops the empty results of a failed programDataRoot() and of "::" in a path list.
    if (base.empty() || base.front() != '/') {
        return;
    }
    // "/usr/share" and "/usr/share/" both give "/usr/share/tessavue", so the duplicate check sees
    // them as one.
    const std::string folder = base + (base.back() == '/' ? "" : "/") + "tessavue";
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
        folders.push_back(folder);
    }
}

// share/ beside the program's bin/ folder (or the libexec/tessavue/ folder
// of the page program), for an install moved to another prefix than the one
// it was built for.
std::string programDataRoot() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path()) {
        return {};
    }
    std::filesystem::path folder = program.parent_path();
    // /opt/x/libexec/tessavue/page steps up to /opt/x/libexec, so it ends at /opt/x/share just as
    // /opt/x/bin/page does.
    if (folder.filename() == "tessavue" && folder.parent_path().filename() == "libexec") {
        folder = folder.parent_path();
    }
    return (folder.parent_path() / "share").string();
}

std::vector<std::string>& onlyFolders() {
    static std::vector<std::string> folders;
    return folders;
}

} // namespace

std::vector<std::string> GlyphFolders() {
    // Put in directly, because addFolder would refuse the empty name.
    std::vector<std::string> folders = {""};
    std::string dataHome = environment("XDG_DATA_HOME");
    if (dataHome.empty() && !environment("HOME").empty()) {
        dataHome = environment("HOME") + "/.local/share";
    }
    addFolder(folders, dataHome);
    addFolder(folders, TESSAVUE_DATA_ROOT);
    addFolder(folders, programDataRoot());
    std::string dataDirs = environment("XDG_DATA_DIRS");
    if (dataDirs.empty()) {
        dataDirs = "/usr/local/share:/usr/share";
    }
    std::string_view rest = dataDirs;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        // Without a colon left, substr takes the whole rest.
        addFolder(folders, std::string(rest.substr(0, colon)));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return folders;
}

std::vector<std::string> GlyphFoldersLookedIn() {
    return onlyFolders().empty() ? GlyphFolders() : onlyFolders();
}

bool FindFontsAnywhere(FontFiles& fonts, bool& FontSimp) {
    // The first folder with either glyph file wins, even if a later one holds both.
    for (const std::string& folder : GlyphFoldersLookedIn()) {
        if (FindFonts(fonts, FontSimp, folder)) {
            return true;
        }
    }
    return false;
}

void LookForGlyphsOnlyIn(std::vector<std::string> folders) {
    // Taken as given: no "/tessavue" is appended.
    onlyFolders() = std::move(folders);
}

} // namespace tessavue
