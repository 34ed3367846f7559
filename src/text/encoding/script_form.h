// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/document.h"
#include "text/encoding/script.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tessavue::encoding {

// A text as shown in another script: a second text, byte for byte as long
// as the text held and with every character at the same offset, so that
// the held text's layout, positions, selection and marks mean the same
// place in both. Only Chinese characters change, each into the one its
// phrase converts it to (GB2312's pair for it, else a pair of the form's
// own: the held text's own characters come first in OwnCharacters, so
// its own pairs keep their meaning). A phrase that OpenCC converts into
// another number of characters (none of its simplified and traditional
// tables does) is converted a character at a time instead.
struct ScriptForm {
    Script script = Script::AsWritten;
    WrittenScript written = WrittenScript::Simplified;
    // The OpenCC configuration used, or null when the text is shown as it
    // is (it is already in the script): then `shown` shares its bytes.
    const char* config = nullptr;
    // The shown text: TextBuffer, TextSize and OwnCharacters; no lines.
    Document shown;
    // The Chinese characters converted into another one.
    std::int64_t changed = 0;
};

// The form of `doc` in `script` (not AsWritten), converted in pieces of at
// least `pieceBytes` cut after line feeds, on up to `threads` threads with
// one OpenCC converter each (a piece's converter costs more to load than a
// short piece takes). Raises std::runtime_error when OpenCC cannot load
// the conversion, and RunTimeError when memory runs out.
inline constexpr std::int32_t ScriptPieceBytes = 4 << 20;
ScriptForm MakeScriptForm(const Document& doc, Script script, int threads,
                          std::int32_t pieceBytes = ScriptPieceBytes);

// A query (UTF-8) as `form` shows it: converted as the form's text is, so
// that a query typed in either script finds what the page shows.
std::string QueryAsShown(const ScriptForm& form, std::string_view utf8);

} // namespace tessavue::encoding
