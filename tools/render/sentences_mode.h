// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render_options.h"

#include <ostream>

namespace tessavue::render_cli {

// --sentences: prints the sentences the viewer reads aloud, one a line as
// the byte offset of its start in the text as held, a tab, and its
// characters in UTF-8 as spoken, in the script --script names. Errors go
// to `err`; returns the exit status.
int runSentencesMode(const RenderOptions& options, std::ostream& out, std::ostream& err);

} // namespace tessavue::render_cli
