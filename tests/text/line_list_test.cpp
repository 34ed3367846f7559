// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/run_time_error.h"
#include "text/document.h"
#include "text/layout.h"
#include "text/line_list.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace tessavue {
namespace {

// Tests the table of line starts alone, then through sort_lines. The first two tests append
// entries by hand, following how the room grows and where the limit of 16368 stops it. The last
// test lays out one document again and again, switching the limit off and on, so each step starts
// from what the step before left in the table.
TEST(LineList, RoomGrowsInTheFixedSteps) {
    LineList list;
    std::vector<std::int32_t> rooms;
    for (std::int32_t i = 0; i < 40; ++i) {
        list.append(i);
        // A room is noted just when it differs from the last one, so 40 appends leave five values
        // and end with 40 entries in a room of 48.
        if (rooms.empty() || rooms.back() != list.room()) {
            rooms.push_back(list.room());
        }
    }
    EXPECT_EQ(rooms, (std::vector<std::int32_t>{4, 8, 16, 32, 48}));
    list.clear();
    EXPECT_EQ(list.room(), 0);
    EXPECT_EQ(list.count(), 0);
}

TEST(LineList, TheEntryAfterTheLastRoomFails) {
    LineList list;
    for (std::int32_t i = 0; i < LineList::MaxLines; ++i) {
        list.append(i);
    }
    EXPECT_EQ(list.room(), 16368);
    EXPECT_THROW(list.append(0), RunTimeError);
    EXPECT_EQ(list.count(), 16368) << "a failed append keeps the entries";
    EXPECT_EQ(list.at(16367), 16367);
}

// Without the limit the table takes as many lines as the text has, and a
// width that lets no byte in fails at once instead of filling the memory.
TEST(LineLimit, WithoutItTheTableGrowsAsTheTextNeeds) {
    Document doc;
    // Each LF ends a line of one byte, so line k starts at k. The pass stops one byte before the
    // end, so these 21368 bytes give 21367 lines.
    const std::string text(LineList::MaxLines + 5000, '\n');
    doc.TextSize = static_cast<std::int32_t>(text.size());
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(text.size());
    std::memcpy(doc.TextBuffer.get(), text.data(), text.size());
    EXPECT_THROW(sort_lines(doc, 92), RunTimeError);
    EXPECT_EQ(doc.LineCount(), 0);

    doc.LineTable.setLimited(false);
    sort_lines(doc, 92);
    EXPECT_EQ(doc.LineCount(), LineList::MaxLines + 5000 - 1);
    EXPECT_EQ(doc.LineTable.at(doc.LineCount() - 1), doc.LineCount() - 1);

    for (const std::int16_t width : {std::int16_t{0}, std::int16_t{-4}}) {
        try {
            sort_lines(doc, width);
            ADD_FAILURE() << width;
        } catch (const RunTimeError& error) {
            EXPECT_STREQ(error.what(), "List index out of bounds");
        }
        // The table held 21367 lines before the first of these widths, so a count of 0 shows that
        // a failed layout also drops the old lines.
        EXPECT_EQ(doc.LineCount(), 0);
    }
    // With the limit again, the classic table.
    doc.LineTable.setLimited(true);
    EXPECT_THROW(sort_lines(doc, 92), RunTimeError);
}

} // namespace
} // namespace tessavue
