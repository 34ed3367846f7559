// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace tessavue::render_cli {

// A failure that concerns one file other than the text (the output, a glyph
// file): told as "tessavue-render: PATH: MESSAGE". With an empty path it
// concerns no one file: "tessavue-render: MESSAGE".
class FileFailure : public std::runtime_error {
public:
    FileFailure(std::string path, const std::string& message)
        : std::runtime_error(message), path_(std::move(path)) {}
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Runs `work` and returns the exit status: 0, or 1 once what it raised is
// told on `err` as "tessavue-render: FILE: MESSAGE" (FILE the text, or the
// file a FileFailure names), or as "tessavue-render: out of memory".
int runTellingFailures(std::ostream& err, const std::string& file,
                       const std::function<void()>& work);

} // namespace tessavue::render_cli
