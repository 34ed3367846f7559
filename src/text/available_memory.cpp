// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/available_memory.h"

#include "base/run_time_error.h"
#include "files/read_only_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string_view>

namespace tessavue {

using files::ReadOnlyFile;

std::int64_t systemAvailableMemory() {
    // Read with plain system calls: a file stream would set up the stream
    // library's locale first, a large part of a short run's start.
    std::array<std::uint8_t, 16 * 1024> bytes{};
    std::size_t got = 0;
    try {
        const ReadOnlyFile meminfo("/proc/meminfo");
        got = meminfo.readUpTo(bytes.data(), bytes.size() - 1).bytes;
    } catch (const RunTimeError&) {
        return -1;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), got);
    constexpr std::string_view Key = "MemAvailable:";
    const std::size_t at = text.find(Key);
    if (at == std::string_view::npos) {
        return -1;
    }
    const std::size_t digits = std::min(text.find_first_not_of(' ', at + Key.size()), text.size());
    std::int64_t kibibytes = 0;
    const auto [end, error] =
        std::from_chars(text.data() + digits, text.data() + text.size(), kibibytes);
    constexpr std::int64_t Most = std::numeric_limits<std::int64_t>::max();
    if (error == std::errc::result_out_of_range ||
        (error == std::errc{} && kibibytes > Most / 1024)) {
        return Most;
    }
    if (error != std::errc{} || kibibytes < 0) {
        return -1;
    }
    return kibibytes * 1024;
}

} // namespace tessavue
