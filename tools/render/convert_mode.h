// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render_options.h"

#include <ostream>

namespace tessavue::render_cli {

// --to-gb2312 OUT: writes FILE, read as --encoding says, to OUT as GB2312.
// --to-utf8 OUT: writes it to OUT as UTF-8, in the script --script names.
// --detect: prints the name of FILE's encoding as the first word of a line.
// Errors go to `err`; returns the exit status.
int runConvertMode(const RenderOptions& options, std::ostream& out, std::ostream& err);

} // namespace tessavue::render_cli
