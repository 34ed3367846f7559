// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of long texts' work on the shared threads: each piece once,
// from several callers at once and from within a piece, failures in order.
#include "text/run_in_pieces.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tessavue {
namespace {

TEST(RunInPieces, EachPieceOnceFromManyCallersAndWithinAPiece) {
    constexpr std::size_t Pieces = 200;
    std::vector<std::thread> callers;
    std::vector<std::vector<int>> counts(6, std::vector<int>(Pieces, 0));
    for (std::size_t c = 0; c < counts.size(); ++c) {
        callers.emplace_back([&counts, c] {
            for (int round = 0; round < 20; ++round) {
                RunInPieces(Pieces, 16, [&](std::size_t i) {
                    // A piece that runs pieces of its own: it never waits for
                    // helpers that have not started.
                    std::atomic<int> inner{0};
                    RunInPieces(4, 4, [&](std::size_t) { ++inner; });
                    counts[c][i] += inner == 4 ? 1 : 100;
                });
            }
        });
    }
    for (std::thread& caller : callers) {
        caller.join();
    }
    for (const auto& count : counts) {
        for (const int times : count) {
            ASSERT_EQ(times, 20);
        }
    }
}

TEST(RunInPieces, RaisesTheFirstPiecesFailureOnceAllHaveEnded) {
    std::atomic<int> ran{0};
    try {
        RunInPieces(50, 8, [&](std::size_t i) {
            ++ran;
            if (i == 7 || i == 30) {
                throw std::runtime_error("piece " + std::to_string(i));
            }
        });
        FAIL() << "no failure raised";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "piece 7");
    }
    EXPECT_EQ(ran, 50);
}

} // namespace
} // namespace tessavue
