// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render_options.h"
#include "text/document.h"

#include <ostream>

namespace tessavue::render_cli {

// Reads FILE whole as the viewer does; a text cut to the available memory
// is told on `err`. Raises as LoadTextFile does.
void loadText(const RenderOptions& options, Document& doc, std::ostream& err);

// Turns the text read into GB2312 as --encoding says and lays it out with
// --chars and the line limit, as the viewer does on opening it.
void layOutText(const RenderOptions& options, Document& doc);

} // namespace tessavue::render_cli
