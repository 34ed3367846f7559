// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_helper.h"

#include "text/document.h"
#include "text/load_messages.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace tessavue::render_cli {

namespace fs = std::filesystem;

std::optional<std::string> findPageHelper() {
    std::error_code unknown;
    // The kernel's link to the running binary, so the search depends on neither argv[0] nor the
    // current directory; if it cannot be read, only the configured folder is tried.
    const fs::path self = fs::read_symlink("/proc/self/exe", unknown);
    std::vector<fs::path> candidates;
    if (!unknown) {
        candidates.push_back(self.parent_path() / PageHelperName);
        // From /opt/t/bin/tessavue-render this gives
        // /opt/t/libexec/tessavue/tessavue-render-pages.
        candidates.push_back(self.parent_path().parent_path() / "libexec" / "tessavue" /
                             PageHelperName);
    }
    candidates.push_back(fs::path(TESSAVUE_LIBEXEC_DIR) / PageHelperName);
    for (const fs::path& candidate : candidates) {
        // X_OK also holds for a folder that may be entered, hence the second test.
        if (::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate, unknown)) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

std::optional<int> refuseTooLarge(const std::string& file, std::ostream& err) {
    std::error_code unknown;
    const auto size = fs::file_size(file, unknown);
    // The error is tested first because a failed file_size returns the largest uintmax_t, which
    // would pass for a huge text. A text of exactly LargestTextSize is let through.
    if (unknown || size <= static_cast<std::uintmax_t>(LargestTextSize)) {
        return std::nullopt;
    }
    err << "tessavue-render: " << file << ": " << tooLargeMessage(LargestTextSize) << '\n';
    return 1;
}

// `argv` must end with a null pointer, as execv requires; argv[0] is passed on unchanged.
int runPageHelper(char* argv[]) {
    const auto helper = findPageHelper();
    if (!helper) {
        std::cerr << "tessavue-render: cannot draw pages: " << PageHelperName
                  << " is not installed\n";
        return 1;
    }
    ::execv(helper->c_str(), argv);
    std::cerr << "tessavue-render: cannot draw pages: " << *helper << ": " << std::strerror(errno)
              << '\n';
    return 1;
}

} // namespace tessavue::render_cli
