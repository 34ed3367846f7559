// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessavue {

// The rules a chapter heading is recognised by, each line on its own. A
// heading is a line of at most HeadingChars characters after at most
// LeadingBlanks leading spaces, tabs or full-width spaces, that begins with
// the heading.
inline constexpr int HeadingChars = 40;
inline constexpr int LeadingBlanks = 4;

// Which rule a heading line matched: the unit of a "第N<unit>" heading, one
// of the standing headings (序, 楔子, 尾声 and the like), an English
// "Chapter N" or "Part N", a numbered line ("一、", "1、", "1. "), or the
// classics' forms with the number last ("卷一", "学而第一").
enum class HeadingKind : std::uint8_t {
    // 第 + number + unit, one kind per unit.
    Zhang, // 章
    Hui,   // 回
    Jie,   // 节
    Juan,  // 卷
    Ji,    // 集
    Bu,    // 部
    Pian,  // 篇
    Hua,   // 话
    Standing,
    Chapter,         // Chapter N, CHAPTER N
    Part,            // Part N
    ChineseNumbered, // 一、
    DigitNumbered,   // 1、
    DottedNumbered,  // 1.  (or the full-width ．)
    // The classics: a volume with its number last (卷一, 卷之一, 卷第一,
    // 卷1) and a chapter named by its title with its number last (学而第一).
    JuanNumber,
    TitleNumber,
};
inline constexpr int HeadingKinds = static_cast<int>(HeadingKind::TitleNumber) + 1;

struct HeadingMatch {
    HeadingKind kind = HeadingKind::Standing;
    // The heading's number, or -1 for a heading without one.
    std::int64_t number = -1;
    // Where the title starts in the line: after the leading blanks.
    std::int32_t titleBegin = 0;
    // Where the line's text ends, before any CR.
    std::int32_t titleEnd = 0;
};

// The heading that the line [0, line.size()) of GB2312 bytes (without its
// LF) begins, if any.
std::optional<HeadingMatch> MatchHeading(std::string_view line);

// The line's text as a heading would stand: [begin, end) after at most
// LeadingBlanks leading blanks and before a CR, when it is at most
// HeadingChars characters long; nothing for a longer line.
struct HeadingText {
    std::int32_t begin = 0;
    std::int32_t end = 0;
};
std::optional<HeadingText> HeadingCandidate(std::string_view line);

// A number at `pos` of `text`: ASCII or full-width digits, or Chinese
// numerals (一二三…十百千万, 两, 零, ○ and the financial 壹贰叁…拾佰仟),
// read into its value; nothing when none stands there. `end` is set past it.
std::optional<std::int64_t> ReadNumber(std::string_view text, std::size_t pos, std::size_t& end);

} // namespace tessavue
