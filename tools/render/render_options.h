// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/colour.h"
#include "render/page_view.h"
#include "text/encoding/encoding.h"
#include "text/encoding/script.h"
#include "text/typesetting.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tessavue::render_cli {

// --lines prints the line starts; Page writes one page (-o), Pages every page
// (--pages); ToGb2312 writes the text as GB2312 (--to-gb2312), ToUtf8 as
// UTF-8 in the script shown (--to-utf8), Detect names
// its encoding (--detect); Specimen draws the whole glyph set (--specimen);
// Chapters prints the chapters found (--chapters); Sentences the sentences
// read aloud (--sentences).
enum class Mode {
    Lines,
    Page,
    Pages,
    ToGb2312,
    ToUtf8,
    Detect,
    Specimen,
    Chapters,
    Sentences,
    Help,
    Version
};

struct RenderOptions {
    Mode mode = Mode::Lines;
    // Chinese characters per line; the layout width is twice this, kept to
    // its low 16 bits as the viewer's setting is.
    std::int64_t chars = 46;
    // Pixels between lines, kept to its low 16 bits likewise.
    std::int64_t gap = 6;
    // The line the page starts at, as the scroll bar is moved there.
    std::int64_t top = 1;
    // The window's client area.
    int width = StartClientWidth;
    int height = StartClientHeight;
    // The glyph set; unset, the viewer's first-run choice (simplified) holds,
    // unless only the original set's file is there.
    std::optional<bool> simplified;
    // --set unicode: the specimen of the Unicode glyph file.
    bool unicodeSet = false;
    Colour ink = clGreen;
    Colour paper = clWhite;
    // False for --no-line-limit: texts of any length are laid out.
    bool lineLimit = true;
    // How the lines are typeset (--line-breaking, --join-lines, --indent,
    // --blank-lines); by default the classic layout.
    Typesetting typeset;
    // The script the text is shown in (--script): as written, or converted
    // by OpenCC's phrases as the viewer shows it.
    encoding::Script script = encoding::Script::AsWritten;
    // --vertical: the page in columns, right to left, as long as it is high.
    bool vertical = false;
    // --type-size: the glyph files' size the page is drawn with (16, 24 or
    // 32); every measure of the page scaled by it / 16, the lines the same.
    int typeSize = 16;
    // How the text is read before it is laid out or written.
    encoding::Encoding encoding = encoding::Encoding::GB2312;
    // Where the glyph files are; empty for the current folder.
    std::string fontDir;
    // The reader's own chapter rule (--chapter-pattern), a PCRE2 pattern in
    // UTF-8; empty: the automatic rules.
    std::string chapterPattern;
    std::string volumePattern;
    // The PNG file (Page, Specimen), the folder (Pages) or the text
    // (ToGb2312, ToUtf8) to write.
    std::string output;
    std::string file;

    std::int16_t numCLine() const;
    std::int16_t lineGap() const;
};

struct ParseResult {
    std::optional<RenderOptions> options;
    std::string error; // set when the arguments are wrong
};

ParseResult parseArguments(const std::vector<std::string>& args);

// The options of a command line, or nothing when it is refused: the refusal
// and the usage are then written to `err`, and the program ends with 2.
std::optional<RenderOptions> readOptions(int argc, char* argv[], std::ostream& err);

extern const char* const UsageLine;
// The usage lines, then what each option does: the answer to --help.
std::string helpText();

} // namespace tessavue::render_cli
