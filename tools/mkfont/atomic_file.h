#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace tessavue::mkfont {

// Writes `bytes` to `path` so that the file is never seen half-written: the
// bytes go to a temporary file in the same folder, which then replaces
// `path` in one rename. On failure the temporary file is removed, an
// existing file at `path` stays as it was, and std::runtime_error carries
// the reason.
void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace tessavue::mkfont
