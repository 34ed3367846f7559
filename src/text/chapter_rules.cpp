// SPDX-License-Identifier: GPL-3.0-or-later
// The heading rules, on GB2312 bytes. The text layer holds no character
// table, so the few characters the rules know are written as their GB2312
// pairs, each named in a comment.
#include "text/chapter_rules.h"

#include "base/ascii_case.h"
#include "base/gb2312_bytes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace tessavue {
namespace {

using Pair = std::uint16_t;

constexpr Pair Di = 0xB5DA;             // 第
constexpr Pair FullWidthSpace = 0xA1A1; // 　
constexpr Pair Dun = 0xA1A2;            // 、
constexpr Pair FullStop = 0xA3AE;       // ．
constexpr Pair JuanPair = 0xBEED;       // 卷
constexpr Pair Zhi = 0xD6AE;            // 之

Pair pairAt(std::string_view text, std::size_t pos) {
    if (pos + 1 >= text.size()) {
        return 0;
    }
    return static_cast<Pair>(static_cast<unsigned char>(text[pos]) << 8 |
                             static_cast<unsigned char>(text[pos + 1]));
}

bool high(std::string_view text, std::size_t pos) {
    return pos < text.size() && gb2312::leadsPair(static_cast<std::uint8_t>(text[pos]));
}

// One character of `text` at `pos`: 2 bytes for a pair, else 1.
std::size_t charLength(std::string_view text, std::size_t pos) {
    return high(text, pos) && pos + 1 < text.size() ? 2 : 1;
}

struct Numeral {
    Pair pair;
    int value; // a digit 0 to 9, or the multiplier 10, 100, 1000, 10000
    bool multiplier;
};

constexpr std::array<Numeral, 26> Numerals{{
    {0xA1F0, 0, false},    // ○
    {0xC1E3, 0, false},    // 零
    {0xD2BB, 1, false},    // 一
    {0xB6FE, 2, false},    // 二
    {0xC1BD, 2, false},    // 两
    {0xC8FD, 3, false},    // 三
    {0xCBC4, 4, false},    // 四
    {0xCEE5, 5, false},    // 五
    {0xC1F9, 6, false},    // 六
    {0xC6DF, 7, false},    // 七
    {0xB0CB, 8, false},    // 八
    {0xBEC5, 9, false},    // 九
    {0xCAAE, 10, true},    // 十
    {0xB0D9, 100, true},   // 百
    {0xC7A7, 1000, true},  // 千
    {0xCDF2, 10000, true}, // 万
    {0xD2BC, 1, false},    // 壹
    {0xB7A1, 2, false},    // 贰
    {0xC8FE, 3, false},    // 叁
    {0xCBC1, 4, false},    // 肆
    {0xCEE9, 5, false},    // 伍
    {0xC2BD, 6, false},    // 陆
    {0xC6E2, 7, false},    // 柒
    {0xB0C6, 8, false},    // 捌
    {0xBEC1, 9, false},    // 玖
    {0xCAB0, 10, true},    // 拾
}};
constexpr Numeral Bai{0xB0DB, 100, true};   // 佰
constexpr Numeral Qian{0xC7AA, 1000, true}; // 仟

// Looked up by the pair itself: every line's last pair is looked up, for
// the headings whose number comes last.
const Numeral* numeralOf(Pair pair) {
    static const std::vector<const Numeral*> byPair = [] {
        std::vector<const Numeral*> table(0x10000, nullptr);
        for (const Numeral& numeral : Numerals) {
            table[numeral.pair] = &numeral;
        }
        table[Bai.pair] = &Bai;
        table[Qian.pair] = &Qian;
        return table;
    }();
    return byPair[pair];
}

// A digit 0 to 9, ASCII or full-width (A3B0 to A3B9), with its length.
std::optional<int> digitAt(std::string_view text, std::size_t pos, std::size_t& length) {
    if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        length = 1;
        return text[pos] - '0';
    }
    const Pair pair = pairAt(text, pos);
    if (pair >= 0xA3B0 && pair <= 0xA3B9) {
        length = 2;
        return pair - 0xA3B0;
    }
    return std::nullopt;
}

// Numbers past this are no chapter's: reading stops growing them, so no
// digit string can overflow.
constexpr std::int64_t LargestNumber = std::int64_t{1} << 40;

std::optional<std::int64_t> readDigits(std::string_view text, std::size_t pos, std::size_t& end) {
    std::int64_t value = 0;
    std::size_t at = pos;
    std::size_t length = 0;
    while (const auto digit = digitAt(text, at, length)) {
        value = std::min(value * 10 + *digit, LargestNumber);
        at += length;
    }
    if (at == pos) {
        return std::nullopt;
    }
    end = at;
    return value;
}

// 一百二十三, 十五, 两千零八, 一二三 (digit by digit), 三万五千.
std::optional<std::int64_t> readNumerals(std::string_view text, std::size_t pos, std::size_t& end) {
    std::int64_t total = 0;
    std::int64_t section = 0;
    std::int64_t digit = -1;
    std::size_t at = pos;
    while (const Numeral* numeral = numeralOf(pairAt(text, at))) {
        if (!numeral->multiplier) {
            // Digits one after another are read place by place (一二〇).
            digit =
                digit < 0 ? numeral->value : std::min(digit * 10 + numeral->value, LargestNumber);
        } else if (numeral->value == 10000) {
            total = std::min((total + section + std::max<std::int64_t>(digit, 0)) * 10000,
                             LargestNumber);
            section = 0;
            digit = -1;
        } else {
            section = std::min(section + (digit < 0 ? 1 : digit) * numeral->value, LargestNumber);
            digit = -1;
        }
        at += 2;
    }
    if (at == pos) {
        return std::nullopt;
    }
    end = at;
    return total + section + std::max<std::int64_t>(digit, 0);
}

struct Unit {
    Pair pair;
    HeadingKind kind;
};
constexpr std::array<Unit, 8> Units{{
    {0xD5C2, HeadingKind::Zhang}, // 章
    {0xBBD8, HeadingKind::Hui},   // 回
    {0xBDDA, HeadingKind::Jie},   // 节
    {0xBEED, HeadingKind::Juan},  // 卷
    {0xBCAF, HeadingKind::Ji},    // 集
    {0xB2BF, HeadingKind::Bu},    // 部
    {0xC6AA, HeadingKind::Pian},  // 篇
    {0xBBB0, HeadingKind::Hua},   // 话
}};

// Words that a unit begins in prose ("第三节课", "第二部分", "第六回合"):
// a unit followed by the second character of one of these is no heading.
struct Decoy {
    Pair unit;
    Pair next;
};
constexpr Decoy Decoys[] = {
    {0xBDDA, 0xBFCE}, // 节课
    {0xBDDA, 0xC4BF}, // 节目
    {0xBDDA, 0xC8D5}, // 节日
    {0xBDDA, 0xD7E0}, // 节奏
    {0xBDDA, 0xCAA1}, // 节省
    {0xBDDA, 0xD4BC}, // 节约
    {0xBDDA, 0xB5E3}, // 节点
    {0xBDDA, 0xC5C4}, // 节拍
    {0xBCAF, 0xBACF}, // 集合
    {0xBCAF, 0xCDC5}, // 集团
    {0xBCAF, 0xD6D0}, // 集中
    {0xBCAF, 0xCCE5}, // 集体
    {0xBCAF, 0xCAD0}, // 集市
    {0xBCAF, 0xBBE1}, // 集会
    {0xB2BF, 0xB7D6}, // 部分
    {0xB2BF, 0xC3C5}, // 部门
    {0xB2BF, 0xB6D3}, // 部队
    {0xB2BF, 0xC2E4}, // 部落
    {0xB2BF, 0xCAF0}, // 部署
    {0xB2BF, 0xB3A4}, // 部长
    {0xB2BF, 0xCEBB}, // 部位
    {0xBBD8, 0xBACF}, // 回合
    {0xBBD8, 0xC0B4}, // 回来
    {0xBBD8, 0xC8A5}, // 回去
    {0xBBD8, 0xBCD2}, // 回家
    {0xBBD8, 0xB4F0}, // 回答
    {0xBBD8, 0xCDB7}, // 回头
    {0xBBD8, 0xB5BD}, // 回到
    {0xBBD8, 0xD2E4}, // 回忆
    {0xBBD8, 0xD3A6}, // 回应
    {0xBBD8, 0xCAC2}, // 回事
    {0xBBD8, 0xB8B4}, // 回复
    {0xC6AA, 0xB7F9}, // 篇幅
    {0xC6AA, 0xD5C2}, // 篇章
    {0xD5C2, 0xBDDA}, // 章节
    {0xD5C2, 0xB3CC}, // 章程
    {0xBEED, 0xC8EB}, // 卷入
    {0xBEED, 0xC6F0}, // 卷起
    {0xBBB0, 0xCCE2}, // 话题
    {0xBBB0, 0xD3EF}, // 话语
};

bool isDecoy(Pair unit, Pair next) {
    return std::any_of(std::begin(Decoys), std::end(Decoys),
                       [&](const Decoy& d) { return d.unit == unit && d.next == next; });
}

// What may stand between a heading's mark and its title: nothing (the end
// of the line), a space or tab, a colon, a full-width space, or any
// full-width punctuation (rows A1 and A3 but their digits and letters).
bool separatorAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) {
        return true;
    }
    const char c = text[pos];
    if (c == ' ' || c == '\t' || c == ':' || c == '.' || c == ',' || c == '-') {
        return true;
    }
    const Pair pair = pairAt(text, pos);
    if ((pair >> 8) == 0xA1) {
        return true;
    }
    if ((pair >> 8) == 0xA3) {
        const int cell = pair & 0xFF;
        const bool alphanumeric = (cell >= 0xB0 && cell <= 0xB9) ||
                                  (cell >= 0xC1 && cell <= 0xDA) || (cell >= 0xE1 && cell <= 0xFA);
        return !alphanumeric;
    }
    return false;
}

std::optional<HeadingMatch> unitHeading(std::string_view line, std::size_t pos) {
    if (pairAt(line, pos) != Di) {
        return std::nullopt;
    }
    std::size_t end = 0;
    auto number = readNumerals(line, pos + 2, end);
    if (!number) {
        number = readDigits(line, pos + 2, end);
    }
    if (!number) {
        return std::nullopt;
    }
    const Pair unit = pairAt(line, end);
    const auto found =
        std::find_if(Units.begin(), Units.end(), [&](const Unit& u) { return u.pair == unit; });
    if (found == Units.end()) {
        return std::nullopt;
    }
    // A title may follow the unit at once ("第一章风起"), unless the two
    // make a word of prose.
    if (high(line, end + 2) && !separatorAt(line, end + 2) &&
        isDecoy(unit, pairAt(line, end + 2))) {
        return std::nullopt;
    }
    return HeadingMatch{found->kind, *number, 0, 0};
}

// The standing headings, longest first so that 序章 is not taken as 序.
struct Standing {
    std::string_view bytes;
};
constexpr Standing StandingHeadings[] = {
    {"\xD0\xF2\xD5\xC2"}, // 序章
    {"\xD0\xF2\xD1\xD4"}, // 序言
    {"\xC7\xB0\xD1\xD4"}, // 前言
    {"\xD2\xFD\xD7\xD3"}, // 引子
    {"\xD0\xA8\xD7\xD3"}, // 楔子
    {"\xD5\xFD\xCE\xC4"}, // 正文
    {"\xD6\xD5\xD5\xC2"}, // 终章
    {"\xCE\xB2\xC9\xF9"}, // 尾声
    {"\xBA\xF3\xBC\xC7"}, // 后记
    {"\xB7\xAC\xCD\xE2"}, // 番外
    {"\xD0\xF2"},         // 序
};
constexpr std::string_view Fanwai = "\xB7\xAC\xCD\xE2"; // 番外

std::optional<HeadingMatch> standingHeading(std::string_view line, std::size_t pos) {
    for (const Standing& standing : StandingHeadings) {
        if (line.substr(pos, standing.bytes.size()) != standing.bytes) {
            continue;
        }
        std::size_t end = pos + standing.bytes.size();
        std::int64_t number = -1;
        if (standing.bytes == Fanwai) {
            std::size_t after = end;
            auto read = readNumerals(line, end, after);
            if (!read) {
                read = readDigits(line, end, after);
            }
            if (read) {
                number = *read;
                end = after;
            }
        }
        if (separatorAt(line, end)) {
            return HeadingMatch{HeadingKind::Standing, number, 0, 0};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

constexpr std::string_view EnglishNumbers[] = {
    "one",     "two",     "three",     "four",     "five",     "six",      "seven",
    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen", "fourteen",
    "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};

std::optional<std::int64_t> englishNumber(std::string_view line, std::size_t pos,
                                          std::size_t& end) {
    if (auto digits = readDigits(line, pos, end)) {
        return digits;
    }
    std::size_t at = pos;
    while (at < line.size() && std::isalpha(static_cast<unsigned char>(line[at])) != 0) {
        ++at;
    }
    const std::string_view word = line.substr(pos, at - pos);
    for (std::size_t i = 0; i < std::size(EnglishNumbers); ++i) {
        if (SameIgnoringCase(word, EnglishNumbers[i])) {
            end = at;
            return static_cast<std::int64_t>(i + 1);
        }
    }
    return std::nullopt;
}

std::optional<HeadingMatch> englishHeading(std::string_view line, std::size_t pos) {
    struct Word {
        std::string_view word;
        HeadingKind kind;
    };
    for (const Word& w :
         {Word{"Chapter", HeadingKind::Chapter}, Word{"CHAPTER", HeadingKind::Chapter},
          Word{"Part", HeadingKind::Part}, Word{"PART", HeadingKind::Part}}) {
        if (line.substr(pos, w.word.size()) != w.word || pos + w.word.size() >= line.size() ||
            line[pos + w.word.size()] != ' ') {
            continue;
        }
        std::size_t end = 0;
        const auto number = englishNumber(line, pos + w.word.size() + 1, end);
        if (number && separatorAt(line, end)) {
            return HeadingMatch{w.kind, *number, 0, 0};
        }
    }
    return std::nullopt;
}

std::optional<HeadingMatch> numberedLine(std::string_view line, std::size_t pos) {
    std::size_t end = 0;
    if (const auto number = readNumerals(line, pos, end); number && pairAt(line, end) == Dun) {
        return HeadingMatch{HeadingKind::ChineseNumbered, *number, 0, 0};
    }
    const auto number = readDigits(line, pos, end);
    if (!number) {
        return std::nullopt;
    }
    if (pairAt(line, end) == Dun) {
        return HeadingMatch{HeadingKind::DigitNumbered, *number, 0, 0};
    }
    const bool dot = end < line.size() && line[end] == '.' && end + 1 < line.size() &&
                     (line[end + 1] == ' ' || line[end + 1] == '\t');
    if (dot || pairAt(line, end) == FullStop) {
        return HeadingMatch{HeadingKind::DottedNumbered, *number, 0, 0};
    }
    return std::nullopt;
}

// 卷 and its number: 卷一, 卷之一, 卷第一, 卷1, then the line's end or a
// separator (卷一 学而).
std::optional<HeadingMatch> juanNumber(std::string_view line, std::size_t pos) {
    if (pairAt(line, pos) != JuanPair) {
        return std::nullopt;
    }
    std::size_t at = pos + 2;
    if (pairAt(line, at) == Zhi || pairAt(line, at) == Di) {
        at += 2;
    }
    std::size_t end = 0;
    auto number = readNumerals(line, at, end);
    if (!number) {
        number = readDigits(line, at, end);
    }
    if (!number || !separatorAt(line, end)) {
        return std::nullopt;
    }
    return HeadingMatch{HeadingKind::JuanNumber, *number, 0, 0};
}

// The most characters a title may take before its 第N (学而第一,
// 梁惠王章句上第一).
constexpr int TitleBeforeNumber = 8;

// A short title, then 第 and its number at the line's end: 学而第一. The
// title is Chinese characters alone.
std::optional<HeadingMatch> titleNumber(std::string_view line, std::size_t pos) {
    int chars = 0;
    for (std::size_t at = pos; at + 1 < line.size() && chars <= TitleBeforeNumber; at += 2) {
        const Pair pair = pairAt(line, at);
        if (!high(line, at) || (pair >> 8) < 0xB0) {
            return std::nullopt;
        }
        if (pair == Di && chars > 0) {
            std::size_t end = 0;
            const auto number = readNumerals(line, at + 2, end);
            if (number && end == line.size()) {
                return HeadingMatch{HeadingKind::TitleNumber, *number, 0, 0};
            }
        }
        ++chars;
    }
    return std::nullopt;
}

// Whether the line's last character is a number's: a line that is not may
// be no heading of the form "学而第一", which no first character tells.
bool endsInNumeral(std::string_view line) {
    return line.size() >= 2 && high(line, line.size() - 2) &&
           numeralOf(pairAt(line, line.size() - 2)) != nullptr;
}

// Whether a heading of any rule can begin at `pos`: most short lines of a
// novel (talk, verse) are told apart by their first character alone, before
// their characters are counted.
bool mayLead(std::string_view line, std::size_t pos) {
    static const std::vector<bool> leads = [] {
        std::vector<bool> table(0x10000, false);
        table[Di] = true;
        for (const Numeral& numeral : Numerals) {
            table[numeral.pair] = true;
        }
        table[Bai.pair] = table[Qian.pair] = true;
        table[JuanPair] = true;
        for (const Standing& standing : StandingHeadings) {
            table[pairAt(standing.bytes, 0)] = true;
        }
        for (Pair digit = 0xA3B0; digit <= 0xA3B9; ++digit) {
            table[digit] = true;
        }
        return table;
    }();
    if (pos >= line.size()) {
        return false;
    }
    const char c = line[pos];
    if (!high(line, pos)) {
        return (c >= '0' && c <= '9') || c == 'C' || c == 'P';
    }
    return leads[pairAt(line, pos)];
}

} // namespace

std::optional<std::int64_t> ReadNumber(std::string_view text, std::size_t pos, std::size_t& end) {
    if (auto numerals = readNumerals(text, pos, end)) {
        return numerals;
    }
    return readDigits(text, pos, end);
}

namespace {

// Where the line's text starts after at most LeadingBlanks blanks.
std::size_t afterBlanks(std::string_view line, std::size_t end) {
    std::size_t begin = 0;
    for (int blanks = 0; blanks < LeadingBlanks && begin < end; ++blanks) {
        if (line[begin] == ' ' || line[begin] == '\t') {
            ++begin;
        } else if (pairAt(line, begin) == FullWidthSpace) {
            begin += 2;
        } else {
            break;
        }
    }
    return begin;
}

} // namespace

std::optional<HeadingText> HeadingCandidate(std::string_view line) {
    std::size_t end = line.size();
    if (end > 0 && line[end - 1] == '\r') {
        --end;
    }
    const std::size_t begin = afterBlanks(line, end);
    if (begin >= end) {
        return std::nullopt;
    }
    int chars = 0;
    for (std::size_t at = begin; at < end; at += charLength(line, at)) {
        if (++chars > HeadingChars) {
            return std::nullopt;
        }
    }
    return HeadingText{static_cast<std::int32_t>(begin), static_cast<std::int32_t>(end)};
}

std::optional<HeadingMatch> MatchHeading(std::string_view line) {
    std::size_t end = line.size();
    if (end > 0 && line[end - 1] == '\r') {
        --end;
    }
    const bool leads = mayLead(line, afterBlanks(line, end));
    if (!leads && !endsInNumeral(line.substr(0, end))) {
        return std::nullopt;
    }
    const auto text = HeadingCandidate(line);
    if (!text) {
        return std::nullopt;
    }
    const std::string_view shown = line.substr(0, static_cast<std::size_t>(text->end));
    const auto begin = static_cast<std::size_t>(text->begin);
    std::optional<HeadingMatch> match;
    if (leads) {
        match = unitHeading(shown, begin);
        if (!match) {
            match = standingHeading(shown, begin);
        }
        if (!match) {
            match = englishHeading(shown, begin);
        }
        if (!match) {
            match = numberedLine(shown, begin);
        }
        if (!match) {
            match = juanNumber(shown, begin);
        }
    }
    if (!match) {
        match = titleNumber(shown, begin);
    }
    if (match) {
        match->titleBegin = text->begin;
        match->titleEnd = text->end;
    }
    return match;
}

} // namespace tessavue
