// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The line windows of a stretch of text, classified once: scanning each
// line's window afresh would classify most bytes twice, as a window reaches
// a quarter past its line's end. A stretch starts at a character and is
// classified 64 bytes to a word; any line starting in it is then read out
// of its masks at its own offset.

#include "text/line_window.h"

#include <cstdint>
#include <vector>

namespace tessavue {

class TextMasks {
public:
    // Classifies the whole 64-byte words of text[start, end) (`start` the
    // first byte of a character, `end` within the text), at most `words`
    // of them.
    void classify(const std::uint8_t* text, std::int32_t start, std::int32_t end, int words);

    // Whether the window of LineWindowBytes bytes at `pos` lies inside the
    // stretch classified.
    bool holds(std::int32_t pos) const {
        return pos >= start_ && std::int64_t{pos} + LineWindowBytes <= end_;
    }

    // The window of the line starting at `pos`.
    LineWindow window(std::int32_t pos) const {
        const std::int64_t at = std::int64_t{pos} - start_;
        LineWindow window;
        window.lineFeeds = windowAt(lineFeeds_, at);
        window.secondBytes = windowAt(secondBytes_, at);
        // Bit 0 would tell of a space or pair before the line.
        window.breakPoints = windowAt(breakPoints_, at) & ~WindowMask{1};
        return window;
    }

private:
    // 64 bits of `words` from bit `at` on.
    static std::uint64_t bitsAt(const std::vector<std::uint64_t>& words, std::int64_t at) {
        const auto word = static_cast<std::size_t>(at >> 6);
        const int shift = static_cast<int>(at & 63);
        return shift == 0 ? words[word]
                          : (words[word] >> shift) | (words[word + 1] << (64 - shift));
    }
    static WindowMask windowAt(const std::vector<std::uint64_t>& words, std::int64_t at) {
        return (WindowMask(bitsAt(words, at + 64)) << 64) | bitsAt(words, at);
    }

    std::int32_t start_ = 0;
    std::int32_t end_ = 0;
    // Word by word: LF that end a line, second bytes of pairs, and the
    // offsets just after a space or a pair.
    std::vector<std::uint64_t> lineFeeds_;
    std::vector<std::uint64_t> secondBytes_;
    std::vector<std::uint64_t> breakPoints_;
};

} // namespace tessavue
