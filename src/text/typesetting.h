// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tessavue {

// How a text is set on the page beyond the classic layout, each choice
// off by default. With every choice off the text is laid out by
// sort_lines, byte for byte as ever.
struct Typesetting {
    // No line starts with a closing or pausing mark, none ends with an
    // opening one.
    bool chineseBreaking = false;
    // A line break inside a paragraph of a hard-wrapped text is dropped.
    bool joinLines = false;
    // The full-width spaces each paragraph starts with (0 to 4), whatever
    // the file starts it with; -1 keeps the file's own.
    int indent = -1;
    // The blank lines shown between paragraphs (0 or 1) for a run of any
    // length; -1 shows them as the file has them.
    int blankLines = -1;

    bool plain() const noexcept {
        return !chineseBreaking && !joinLines && indent < 0 && blankLines < 0;
    }
    bool operator==(const Typesetting&) const = default;
};

// How the lines of a text were made: the choices, and the width its lines
// are hard-wrapped at, in bytes (0 when they are not, or when joining was
// not asked for). Drawing and the character under a point read it to show
// each line as the layout made it.
struct TypesetLayout {
    Typesetting options;
    std::int32_t wrapWidth = 0;
    // The room the indent takes, in bytes (two a full-width space): the
    // choice's, less where the line is too narrow to hold it and a
    // character.
    std::int32_t indentCells = 0;

    bool plain() const noexcept { return options.plain(); }
    bool operator==(const TypesetLayout&) const = default;
};

} // namespace tessavue
