// SPDX-License-Identifier: GPL-3.0-or-later
// Which character lies under a point of the page.
#include "fixtures.h"
#include "render/page_hit.h"

#include <gtest/gtest.h>

namespace tessavue {
namespace {

TEST(CharAtPoint, FindsTheCharacterUnderThePoint) {
    // Line 1 "ab" + pair + "\r\n", line 2 pair "c", line 3 "d".
    const std::string text =
        std::string("ab") + testing::pairFor(5) + "\r\n" + testing::pairFor(6) + "c" + "d";
    const Document doc = testing::documentOf(text, {0, 6, 9});
    ViewState view;
    view.TopLine = 1;
    view.VisibleLines = 1; // lines 1 and 2 drawn
    const PageGeometry page{6, 8};
    struct Case {
        int x;
        int y;
        std::int32_t pos;
    };
    const Case cases[] = {
        {20, 10, 0},  {27, 25, 0},   {28, 10, 1},
        {36, 10, 2},  {51, 10, 2},   {52, 10, 5}, // right of the line's end: its last byte, the LF
        {0, 10, 0},   {-50, -50, 0},              // left of and above the page
        {20, 32, 6},  {36, 32, 8},                // line 2 from y = 10 + 22
        {300, 32, 8}, {20, 999, 6},               // below the last line drawn: line 2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharAtPoint(doc, view, page, c.x, c.y), c.pos) << c.x << "," << c.y;
    }
    view.TopLine = 0;
    EXPECT_FALSE(CharAtPoint(doc, view, page, 20, 10));
}

} // namespace
} // namespace tessavue
