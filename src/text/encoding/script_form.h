// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/byte_range.h"
#include "text/document.h"
#include "text/encoding/script.h"

#include <atomic>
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
    // Only the bytes of `converted` are written: the whole text, or the
    // stretch of lines around a page that a window shows first.
    Document shown;
    ByteRange converted;
    // The held text's own characters the form was made with, which begin
    // its own: a form made before the text held more is made again.
    const std::vector<char32_t>* heldOwn = nullptr;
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
// The same for a text told to be written in `written`; the conversion
// gives up, its form unfinished, once `stop` is set.
ScriptForm MakeScriptForm(const Document& doc, Script script, WrittenScript written, int threads,
                          const std::atomic<bool>* stop = nullptr,
                          std::int32_t pieceBytes = ScriptPieceBytes);

// The form of the whole lines of `doc` that hold [begin, end) alone, on this
// thread: the page shown at once while the rest is converted.
ScriptForm MakeScriptWindow(const Document& doc, Script script, WrittenScript written,
                            std::int32_t begin, std::int32_t end);

// A query (UTF-8) as `form` shows it: converted as the form's text is, so
// that a query typed in either script finds what the page shows.
std::string QueryAsShown(const ScriptForm& form, std::string_view utf8);

} // namespace tessavue::encoding
