// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render_options.h"

#include <ostream>

namespace tessavue::render_cli {

// --chapters: reads the text as the viewer does (converted as --encoding
// says, laid out as the line limit says) and prints its chapters. First a
// line "# RULE: N chapters, K with oddities" (or "# no chapters"), then one
// line per chapter: the byte offset of its heading line in the text as held,
// its level (1 a volume, 2 a chapter), its title in UTF-8 and its oddities
// ("skip,long", or "-"), separated by tabs. Returns the exit status: 0 also
// for a text without chapters, 1 when the text cannot be read, 2 for a
// --chapter-pattern that does not compile.
int runChaptersMode(const RenderOptions& options, std::ostream& out, std::ostream& err);

} // namespace tessavue::render_cli
