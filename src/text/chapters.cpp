// SPDX-License-Identifier: GPL-3.0-or-later
// Chapter detection: one pass over the lines for the heading lines, then
// each rule's headings checked on their own. No reader we know of checks
// its chapter list, so the scoring and the oddities are our own.
#include "text/chapters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace tessavue {
namespace {

// A line longer than this cannot be a heading: the leading blanks, the
// characters (two bytes at most each) and a CR.
constexpr std::size_t MaxHeadingBytes = LeadingBlanks * 2 + HeadingChars * 2 + 1;

// The title bounds in match count bytes from offset, the start of the line; chapterOf turns them
// into positions in the text.
struct FoundLine {
    std::int32_t offset = 0;
    HeadingMatch match;
    // A blank or short line (or nothing) before it.
    bool alone = false;
};

// Within each vector the lines stay in text order. combine points into these vectors while it
// builds a candidate, so a Scan must not change until then.
struct Scan {
    std::array<std::vector<FoundLine>, HeadingKinds> byKind;
    std::vector<FoundLine> custom;
    std::vector<FoundLine> customVolumes;
};

// Splits the text at LF and leaves a CR at the line's end. A line over MaxHeadingBytes never
// reaches a matcher, so a costly custom pattern runs on short lines only. Offsets are kept in 32
// bits, so the text may hold at most LargestTextSize bytes.
Scan scanLines(std::string_view text, const LineMatcher& custom, const ToUtf8& toUtf8,
               const LineMatcher& customVolumes) {
    Scan scan;
    bool alone = true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const void* lf = std::memchr(text.data() + pos, '\n', text.size() - pos);
        const std::size_t end =
            lf == nullptr ? text.size()
                          : static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
        const std::size_t length = end - pos;
        if (length <= MaxHeadingBytes) {
            const std::string_view line = text.substr(pos, length);
            const auto offset = static_cast<std::int32_t>(pos);
            if (const auto match = MatchHeading(line)) {
                scan.byKind[static_cast<std::size_t>(match->kind)].push_back(
                    {offset, *match, alone});
            }
            // The custom rule sees the line whether or not MatchHeading took it, so one line can
            // stand in a built-in candidate and in the custom one. customVolumes is asked only
            // when custom is set.
            if (custom) {
                if (const auto shown = HeadingCandidate(line)) {
                    const std::string_view title =
                        line.substr(static_cast<std::size_t>(shown->begin),
                                    static_cast<std::size_t>(shown->end - shown->begin));
                    // Without a converter the matcher gets the title's bytes as they are.
                    const std::string utf8 = toUtf8 ? toUtf8(title) : std::string(title);
                    // A custom matcher answers only yes or no, so the line carries no number:
                    // Standing with -1 makes chapterOf store -1.
                    const FoundLine found{
                        offset, HeadingMatch{HeadingKind::Standing, -1, shown->begin, shown->end},
                        alone};
                    // A line is a volume or a chapter, the volume first.
                    if (customVolumes && customVolumes(utf8)) {
                        scan.customVolumes.push_back(found);
                    } else if (custom(utf8)) {
                        scan.custom.push_back(found);
                    }
                }
            }
        }
        // Set only after the line was tried, so that on the next turn it tells of the line before.
        alone = length <= MaxHeadingBytes;
        // Steps over the LF. After a last line without one, pos is size + 1 and the loop ends.
        pos = end + 1;
    }
    return scan;
}

// The characters of [begin, end): a pair counts once.
std::int64_t charsIn(std::string_view text, std::size_t begin, std::size_t end) {
    // The shift leaves a byte's top bit, so high counts the bytes of 0x80 or above. Six bytes
    // holding two pairs and two ASCII characters give high 4 and the result 6 - 2 = 4.
    std::int64_t high = 0;
    for (std::size_t at = begin; at < end; ++at) {
        high += static_cast<unsigned char>(text[at]) >> 7;
    }
    return static_cast<std::int64_t>(end - begin) - high / 2;
}

// Counts characters only where the bytes alone cannot settle it. 300000 bytes are long and 5000
// are neither, both uncounted; 80 bytes are counted, and are short as 40 pairs but not as 80 ASCII
// characters.
std::uint8_t sizeOddity(std::string_view text, std::size_t begin, std::size_t end) {
    const std::size_t bytes = end - begin;
    // A chapter holds at least half as many characters as bytes, and at most
    // as many: only the sizes near a bound are counted.
    if (bytes / 2 > static_cast<std::size_t>(LongChapterChars)) {
        return OddLong;
    }
    if (bytes > static_cast<std::size_t>(LongChapterChars)) {
        return charsIn(text, begin, end) > LongChapterChars ? OddLong : 0;
    }
    if (bytes < static_cast<std::size_t>(2 * ShortChapterChars)) {
        return charsIn(text, begin, end) < ShortChapterChars ? OddShort : 0;
    }
    return 0;
}

// Moves the title from the line's positions to the text's: a line at 1000 with its title in bytes
// 4 to 12 gives 1004 and 1012.
Chapter chapterOf(const FoundLine& line, std::uint8_t level) {
    Chapter chapter;
    chapter.offset = line.offset;
    chapter.titleBegin = line.offset + line.match.titleBegin;
    chapter.titleEnd = line.offset + line.match.titleEnd;
    chapter.level = level;
    chapter.number = line.match.kind == HeadingKind::Standing ? -1 : line.match.number;
    return chapter;
}

// Three measures from 0 to 1, which checked weighs into one value. One with nothing to go on stays
// 0.
struct Quality {
    double order = 0;
    double even = 0;
    double alone = 0;
};

// Marks skips and repeats, and tells how much of the numbering runs in
// order. After a volume, a chapter may start again at 1 or go on.
double checkNumbers(std::vector<Chapter>& chapters) {
    // Stays -1 until a numbered chapter is met, so the first one makes no step and gets no oddity,
    // whatever its number.
    std::int64_t last = -1;
    bool newVolume = false;
    int steps = 0;
    int inOrder = 0;
    // Numbers 1, 2, 4, 4, 5 make four steps, two of them in order (to 2 and to 5), and return 0.5;
    // the first 4 is a skip, the second a repeat.
    for (Chapter& chapter : chapters) {
        // A volume's own number is not compared, and last is kept across it: after chapter 30 and
        // a volume, 31 and 1 are both in order, while 2 is a repeat.
        if (chapter.level == 1) {
            newVolume = true;
            continue;
        }
        // A heading without a number leaves last and newVolume alone, so one between chapters 3
        // and 4 breaks nothing.
        if (chapter.number < 0) {
            continue;
        }
        if (last >= 0) {
            ++steps;
            chapter.previous = last;
            const bool next = chapter.number == last + 1 || (newVolume && chapter.number == 1);
            if (next) {
                ++inOrder;
            } else {
                chapter.oddities |= chapter.number > last ? OddSkip : OddRepeat;
            }
        }
        // Taken over even after an oddity, so one jump does not mark all that follows: 3, 10, 11
        // holds a single skip.
        last = chapter.number;
        newVolume = false;
    }
    return steps == 0 ? 0.0 : static_cast<double>(inOrder) / steps;
}

// Needs the chapters in text order, since a chapter's size is the distance to the next entry, and
// alone with one entry for each chapter at the same index.
ChapterCandidate checked(std::string rule, std::vector<Chapter> chapters, std::string_view text,
                         const std::vector<bool>& alone, double weight, bool numbered) {
    ChapterCandidate candidate;
    candidate.rule = std::move(rule);
    Quality quality;
    // Without numbers the order share is 0, so the value of such a rule is at most 0.5.
    quality.order = numbered ? checkNumbers(chapters) : 0.0;
    double sum = 0;
    double squares = 0;
    int counted = 0;
    int standing = 0;
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        Chapter& chapter = chapters[i];
        standing += alone[i] ? 1 : 0;
        // Volumes count towards the share of headings standing alone, but not towards the sizes or
        // the number of chapters.
        if (chapter.level != 2) {
            continue;
        }
        const std::size_t begin = static_cast<std::size_t>(chapter.offset);
        // A volume heading ends the chapter before it too. The size includes the heading line
        // itself.
        const std::size_t end = i + 1 < chapters.size()
                                    ? static_cast<std::size_t>(chapters[i + 1].offset)
                                    : text.size();
        chapter.oddities |= sizeOddity(text, begin, end);
        const auto size = static_cast<double>(end - begin);
        sum += size;
        squares += size * size;
        ++counted;
    }
    if (counted > 0) {
        // Sizes of 1000 and 3000 bytes have mean 2000 and spread 1000, so even is 1 / 1.5, about
        // 0.67; equal sizes give 1. The max stops a tiny negative from rounding, whose square root
        // would be NaN and spoil the sorting by score.
        const double mean = sum / counted;
        const double spread = std::sqrt(std::max(0.0, squares / counted - mean * mean));
        quality.even = mean > 0 ? 1.0 / (1.0 + spread / mean) : 0.0;
    }
    quality.alone = chapters.empty() ? 0.0 : static_cast<double>(standing) / chapters.size();
    for (const Chapter& chapter : chapters) {
        candidate.oddities += chapter.oddities != 0 ? 1 : 0;
    }
    const double value = 0.5 * quality.order + 0.25 * quality.even + 0.25 * quality.alone;
    // The logarithm favours longer lists, but gently: 3 chapters multiply the value by 2, 1023 by
    // 10, and none by 0.
    candidate.score = weight * value * std::log2(1.0 + counted);
    candidate.chapters = std::move(chapters);
    return candidate;
}

// One candidate from lines of several kinds, each at its level, in the
// text's order.
struct Part {
    const std::vector<FoundLine>* lines;
    std::uint8_t level;
};

ChapterCandidate combine(std::string rule, std::initializer_list<Part> parts, std::string_view text,
                         double weight, bool numbered) {
    std::vector<std::pair<const FoundLine*, std::uint8_t>> all;
    for (const Part& part : parts) {
        for (const FoundLine& line : *part.lines) {
            all.emplace_back(&line, part.level);
        }
    }
    // The lines arrive grouped by part. Sorting by offset puts volumes among their chapters, which
    // checkNumbers, the sizes and the search in ChapterAt depend on. A line has one kind, so no
    // two entries share an offset.
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return a.first->offset < b.first->offset; });
    std::vector<Chapter> chapters;
    std::vector<bool> alone;
    chapters.reserve(all.size());
    for (const auto& [line, level] : all) {
        chapters.push_back(chapterOf(*line, level));
        // Filled in the same loop as chapters, which keeps the indices of the two in step.
        alone.push_back(line->alone);
    }
    return checked(std::move(rule), std::move(chapters), text, alone, weight, numbered);
}

const std::vector<FoundLine>& linesOf(const Scan& scan, HeadingKind kind) {
    return scan.byKind[static_cast<std::size_t>(kind)];
}

// The numbered lines are a weaker rule: used where they are the best.
constexpr double WeakRule = 0.5;

} // namespace

ChapterList DetectChapters(std::string_view text, const LineMatcher& custom, const ToUtf8& toUtf8,
                           const LineMatcher& customVolumes) {
    const Scan scan = scanLines(text, custom, toUtf8, customVolumes);
    ChapterList list;
    // own is the number of the rule's own lines. Standing headings and volumes mixed in do not
    // help a rule to reach two.
    const auto add = [&](ChapterCandidate candidate, std::size_t own) {
        if (own >= 2) {
            list.candidates.push_back(std::move(candidate));
        }
    };
    const std::vector<FoundLine>& standing = linesOf(scan, HeadingKind::Standing);
    struct UnitRule {
        HeadingKind kind;
        const char* name;
        bool hasVolumes;
    };
    // 第N卷, 第N集 and 第N部 serve twice: as volumes above 第N章 and 第N回, and as chapters in a rule of
    // their own. The scores decide between the readings.
    const UnitRule units[] = {
        {HeadingKind::Zhang, "第N章", true}, {HeadingKind::Hui, "第N回", true},
        {HeadingKind::Jie, "第N节", false},  {HeadingKind::Pian, "第N篇", false},
        {HeadingKind::Hua, "第N话", false},  {HeadingKind::Juan, "第N卷", false},
        {HeadingKind::Ji, "第N集", false},   {HeadingKind::Bu, "第N部", false},
    };
    for (const UnitRule& unit : units) {
        const std::vector<FoundLine>& own = linesOf(scan, unit.kind);
        if (own.size() < 2) {
            continue;
        }
        if (unit.hasVolumes) {
            add(combine(unit.name,
                        {{&own, 2},
                         {&standing, 2},
                         {&linesOf(scan, HeadingKind::Juan), 1},
                         {&linesOf(scan, HeadingKind::JuanNumber), 1},
                         {&linesOf(scan, HeadingKind::Ji), 1},
                         {&linesOf(scan, HeadingKind::Bu), 1}},
                        text, 1.0, true),
                own.size());
        } else {
            add(combine(unit.name, {{&own, 2}, {&standing, 2}}, text, 1.0, true), own.size());
        }
    }
    // The classics: 学而第一 under volumes 卷一 or 第一卷, and 卷一 alone.
    const std::vector<FoundLine>& titled = linesOf(scan, HeadingKind::TitleNumber);
    const std::vector<FoundLine>& juanFirst = linesOf(scan, HeadingKind::JuanNumber);
    add(combine("……第N", {{&titled, 2}, {&juanFirst, 1}, {&linesOf(scan, HeadingKind::Juan), 1}},
                text, 1.0, true),
        titled.size());
    add(combine("卷N", {{&juanFirst, 2}}, text, 1.0, true), juanFirst.size());
    const std::vector<FoundLine>& chapterLines = linesOf(scan, HeadingKind::Chapter);
    const std::vector<FoundLine>& partLines = linesOf(scan, HeadingKind::Part);
    add(combine("Chapter N", {{&chapterLines, 2}, {&partLines, 1}}, text, 1.0, true),
        chapterLines.size());
    add(combine("Part N", {{&partLines, 2}}, text, 1.0, true), partLines.size());
    add(combine("一、", {{&linesOf(scan, HeadingKind::ChineseNumbered), 2}}, text, WeakRule, true),
        linesOf(scan, HeadingKind::ChineseNumbered).size());
    add(combine("1、", {{&linesOf(scan, HeadingKind::DigitNumbered), 2}}, text, WeakRule, true),
        linesOf(scan, HeadingKind::DigitNumbered).size());
    add(combine("1.", {{&linesOf(scan, HeadingKind::DottedNumbered), 2}}, text, WeakRule, true),
        linesOf(scan, HeadingKind::DottedNumbered).size());
    // With a weight of 0.25 and no order share, this score is at most 0.125 times the logarithm.
    add(combine("序, 楔子, 尾声…", {{&standing, 2}}, text, WeakRule * WeakRule, false),
        standing.size());
    // Stable, so rules with equal scores keep the order in which they were added.
    std::stable_sort(
        list.candidates.begin(), list.candidates.end(),
        [](const ChapterCandidate& a, const ChapterCandidate& b) { return a.score > b.score; });
    // Inserted after the sort, which would otherwise move it by its score. Its lines carry no
    // numbers, hence the false.
    if (custom && scan.custom.size() >= 2) {
        list.candidates.insert(list.candidates.begin(),
                               combine("Custom Pattern",
                                       {{&scan.custom, 2}, {&scan.customVolumes, 1}}, text, 1.0,
                                       false));
    }
    return list;
}

// Needs chapters sorted by offset. With chapters at 100 and 500, byte 99 gives -1, 499 gives 0 and
// 500 gives 1; an empty list gives -1.
int ChapterAt(const std::vector<Chapter>& chapters, std::int64_t offset) {
    const auto after = std::upper_bound(
        chapters.begin(), chapters.end(), offset,
        [](std::int64_t at, const Chapter& chapter) { return at < chapter.offset; });
    return static_cast<int>(after - chapters.begin()) - 1;
}

// The words follow the order of this list, not of discovery: 5 is OddSkip and OddLong, and gives
// "skip,long".
std::string OddityWords(std::uint8_t oddities) {
    std::string words;
    for (const auto& [bit, word] : {std::pair{OddSkip, "skip"}, std::pair{OddRepeat, "repeat"},
                                    std::pair{OddLong, "long"}, std::pair{OddShort, "short"}}) {
        if ((oddities & bit) != 0) {
            words += (words.empty() ? "" : ",") + std::string(word);
        }
    }
    return words.empty() ? "-" : words;
}

} // namespace tessavue
