// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render_options.h"

#include <ostream>

namespace tessavue::render_cli {

// Loads and lays out the file as the viewer does and writes the line starts to
// `out`. Returns the exit status; errors go to `err`.
int runLinesMode(const RenderOptions& options, std::ostream& out, std::ostream& err);

} // namespace tessavue::render_cli
