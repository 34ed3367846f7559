// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a measured viewer runs: a temporary folder with both glyph files, a
// profile in its "config" subfolder, and the largest text that lays out
// (16368 lines of 46 Chinese characters). Removed again at the end.
#include <cstddef>
#include <filesystem>
#include <string>

namespace tessavue::bench {

class RunFolder {
public:
    RunFolder();
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path text() const { return path_ / "largest.gb"; }
    std::size_t textBytes() const { return textBytes_; }

    void write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
    std::size_t textBytes_ = 0;
};

} // namespace tessavue::bench
