// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/line_list.h"
#include "text/run_time_error.h"

#include <gtest/gtest.h>

namespace tessavue {
namespace {

TEST(LineList, RoomGrowsInTheFixedSteps) {
    LineList list;
    std::vector<std::int32_t> rooms;
    for (std::int32_t i = 0; i < 40; ++i) {
        list.append(i);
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

} // namespace
} // namespace tessavue
