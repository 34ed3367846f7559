// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/source_font.h"

namespace tessavue::mkfont {

// Builds the error text with its line number and throws it, so callers need no return after it.
void failAt(const std::string& name, long line, const std::string& what) {
    throw FontError(name + ":" + std::to_string(line) + ": " + what);
}

} // namespace tessavue::mkfont
