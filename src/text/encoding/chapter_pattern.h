// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/run_time_error.h"
#include "text/chapters.h"
#include "text/document.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace tessavue::encoding {

// Why a reader's chapter pattern was refused: PCRE2's own message and the
// offset in the pattern (in bytes of its UTF-8) where it stopped.
struct PatternError {
    std::string message;
    std::size_t offset = 0;
};

// What a pattern that takes too long on a line is refused with: a run-time
// error of its own kind, which the viewer tells apart from any other.
inline constexpr const char* PatternTooCostly =
    "The chapter pattern takes too long to match a line: a simpler one will do";
struct PatternTooCostlyError : RunTimeError {
    PatternTooCostlyError() : RunTimeError(PatternTooCostly) {}
};

// A reader's own chapter rule: a PCRE2 regular expression in UTF-8, matched
// against each line that may be a heading, as UTF-8 (the title without its
// leading blanks). Each match is bounded: a heading line is short, and a
// pattern that needs more steps than MatchLimit on one (nested repeats that
// try every way of splitting a line) is refused rather than left to run for
// minutes.
class ChapterPattern {
public:
    static constexpr std::uint32_t MatchLimit = 100000;
    static constexpr std::uint32_t DepthLimit = 1000;

    // The compiled pattern, or why it does not compile.
    static std::variant<ChapterPattern, PatternError> compile(const std::string& utf8);

    // Raises PatternTooCostlyError when a match passes the limits.
    bool matches(std::string_view utf8Line) const;

private:
    struct Code;
    explicit ChapterPattern(std::shared_ptr<const Code> code) : code_(std::move(code)) {}
    std::shared_ptr<const Code> code_;
};

// DetectChapters on a GB2312 text, with `pattern` (when given) as the
// reader's own rule and `volumes` (when given too) as that rule's volumes,
// each line given to them as the characters it stands for in `doc` (a
// converted text's own ones included, Utf8OfText).
ChapterList DetectChaptersWith(const Document& doc, const ChapterPattern* pattern,
                               const ChapterPattern* volumes = nullptr);

} // namespace tessavue::encoding
