// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render_options.h"

#include <ostream>

namespace tessavue::render_cli {

// Loads, lays out and draws FILE as the viewer does for the options' window
// and settings, and writes the page from --top (Mode::Page) or every page
// (Mode::Pages) as PNG, or the glyph set's specimen (Mode::Specimen). Needs
// a QGuiApplication. Returns the exit status;
// errors go to `err`.
int runPageMode(const RenderOptions& options, std::ostream& err);

} // namespace tessavue::render_cli
