// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/profile_file.h"

#include "files/replace_file.h"

#include <cstdint>

namespace tessavue {

// Replaces a whole file with the given bytes, viewed in place rather than copied, and reduces the
// outcome to a bool, without the reason for a failure.
bool replaceFileContents(const std::string& path, std::string_view bytes) {
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    return static_cast<bool>(
        files::replaceFile(path, data, {.refuseUnwritable = true, .makeFolders = true}));
}

} // namespace tessavue
