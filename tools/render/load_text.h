// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render_options.h"
#include "text/document.h"
#include "text/encoding/script_form.h"
#include "text/encoding/text_encoding.h"

#include <optional>
#include <ostream>

namespace tessavue::render_cli {

// Reads FILE whole as the viewer does. A text that cannot be held whole is
// refused before any of it is read, never taken cut: raises as LoadTextFile
// does with LoadLimits::refuseCut.
void loadText(const RenderOptions& options, Document& doc);

// Turns the text read into GB2312 as --encoding says (refusing a conversion
// larger than a text may hold) and returns how: as the viewer holds it
// (every character kept), or pure GB2312 for --to-gb2312.
encoding::TextEncoding convertText(const RenderOptions& options, Document& doc,
                                   encoding::KeepCharacters keep = encoding::KeepCharacters::Own);

// Converts the text read as convertText does and lays it out with --chars
// and the line limit, as the viewer does on opening it.
void layOutText(const RenderOptions& options, Document& doc);

// The text in the script --script names, as the viewer shows it; none for
// AsWritten. Raises when OpenCC cannot load the conversion.
std::optional<encoding::ScriptForm> shownInScript(const RenderOptions& options,
                                                  const Document& doc);

} // namespace tessavue::render_cli
