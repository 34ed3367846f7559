// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as a Unifont .hex font: either a clear error or a
// font that holds what the glyph-file tool relies on.
#include "fuzz_font_checks.h"
#include "mkfont/hex_font.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        tessavue::mkfont::fuzzing::checkFont(tessavue::mkfont::readHexFont(in, "fuzz.hex"));
    } catch (const tessavue::mkfont::FontError&) {
    }
    return 0;
}
