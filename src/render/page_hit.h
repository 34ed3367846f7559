// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/page_view.h"
#include "text/document.h"

#include <cstdint>
#include <optional>

namespace tessavue {

// Where the page's characters lie, as DrawPage puts them: each line one step
// of 16 + LineGap pixels below the one before from PageTop, its characters
// from LineLeft, each as wide as PageCharWidth says.
struct PageGeometry {
    std::int16_t LineGap = 6;
    int textCharWidth = 8;
};

// The first byte of the character under (x, y) on the page drawn from
// view.TopLine. A point above the first line or below the last line drawn
// takes that line; one left of a line's first character takes that
// character, one right of its last takes the last. None while no text is
// shown.
std::optional<std::int32_t> CharAtPoint(const Document& doc, const ViewState& view,
                                        const PageGeometry& page, int x, int y);

// The lines drawn on the page from view.TopLine: TopLine to LastLineShown.
std::int32_t LastLineShown(const Document& doc, const ViewState& view);

} // namespace tessavue
