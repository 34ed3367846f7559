// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace tessavue::testing {

// Makes a uniquely named folder for one test, fills it with files on request and removes the whole
// tree at the end, ignoring errors there since a destructor must not throw.
TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tessavue-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so `pattern` then holds the real name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
    // mkdtemp creates the folder with mode 0700, which would shut out other users.
    std::filesystem::permissions(path_, std::filesystem::perms(0755));
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Make every entry removable again, whatever a test did to it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, ignored)) {
        // Removing an entry needs write and search rights on the folder holding it, so only
        // folders are changed. This happens before the iterator steps into them. Links are left
        // out because permissions() would follow them to their target.
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::write(std::string_view name, std::string_view bytes) const {
    const auto target = file(name);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + target.string());
    }
    return target;
}

} // namespace tessavue::testing
