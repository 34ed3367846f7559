// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/chapter_rules.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessavue {

// What may be wrong with a chapter that detection found.
enum ChapterOddity : std::uint8_t {
    // Its number is more than one past the one before ("第12章 follows 第10章").
    OddSkip = 1,
    // Its number is the one before or an earlier one.
    OddRepeat = 2,
    // More than LongChapterChars characters: a heading is probably missed.
    OddLong = 4,
    // Fewer than ShortChapterChars characters: probably not a chapter.
    OddShort = 8,
};
inline constexpr std::int64_t LongChapterChars = 100000;
inline constexpr std::int64_t ShortChapterChars = 50;

struct Chapter {
    // The byte offset of the heading line's start in the text.
    std::int32_t offset = 0;
    // The title, [titleBegin, titleEnd) of the text: the heading line
    // without its leading blanks and line end.
    std::int32_t titleBegin = 0;
    std::int32_t titleEnd = 0;
    // 1 for a volume, 2 for a chapter.
    std::uint8_t level = 2;
    std::uint8_t oddities = 0;
    // Its number (-1 without one), and that of the numbered chapter before it
    // (-1 for none), for what a skip or a repeat says.
    std::int64_t number = -1;
    std::int64_t previous = -1;
};

// The headings one rule finds, checked.
struct ChapterCandidate {
    // The rule's name as the list shows it: "第N章", "Chapter N", "1、",
    // "Custom Pattern"...
    std::string rule;
    std::vector<Chapter> chapters;
    int oddities = 0; // chapters with any oddity
    double score = 0;
};

// What detection found: every rule that found at least two headings, best
// first. The first is the one used; none means the text has no chapters.
struct ChapterList {
    std::vector<ChapterCandidate> candidates;
    bool empty() const { return candidates.empty(); }
    const ChapterCandidate* used() const { return empty() ? nullptr : &candidates.front(); }
};

// Whether a heading line, given as UTF-8, is a chapter by the reader's own
// rule.
using LineMatcher = std::function<bool(std::string_view utf8Line)>;
// Turns a GB2312 line into UTF-8 for a LineMatcher.
using ToUtf8 = std::function<std::string(std::string_view gb2312)>;

// Finds the chapter headings of a GB2312 text: each line that may be a
// heading (HeadingCandidate) is tried against every rule, each rule's
// headings are checked and scored (numbers in order, even chapter sizes,
// headings standing alone), and each chapter gets its oddities. With
// `custom`, the lines it matches are a candidate of their own, put first
// whatever its score when it finds at least two, with the lines
// `customVolumes` matches as its volumes. Memory grows with the number of
// heading lines, not with the text.
ChapterList DetectChapters(std::string_view text, const LineMatcher& custom = {},
                           const ToUtf8& toUtf8 = {}, const LineMatcher& customVolumes = {});

// The index in `chapters` of the chapter that holds byte `offset`: the last
// one that starts at or before it, or -1 before the first.
int ChapterAt(const std::vector<Chapter>& chapters, std::int64_t offset);

// The words of a chapter's oddities, comma-separated ("skip,long"), or "-".
std::string OddityWords(std::uint8_t oddities);

} // namespace tessavue
