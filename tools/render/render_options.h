#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessavue::render_cli {

enum class Mode { Lines, Help };

struct RenderOptions {
    Mode mode = Mode::Lines;
    // Chinese characters per line; the layout width is twice this, kept to
    // its low 16 bits as the viewer's setting is.
    std::int64_t chars = 46;
    std::string file;

    std::int16_t numCLine() const;
};

struct ParseResult {
    std::optional<RenderOptions> options;
    std::string error; // set when the arguments are wrong
};

ParseResult parseArguments(const std::vector<std::string>& args);

extern const char* const UsageLine;
extern const char* const HelpText;

} // namespace tessavue::render_cli
