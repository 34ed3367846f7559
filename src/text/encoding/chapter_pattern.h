// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/chapters.h"
#include "text/document.h"

#include <cstddef>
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

// A reader's own chapter rule: a PCRE2 regular expression in UTF-8, matched
// against each line that may be a heading, as UTF-8 (the title without its
// leading blanks).
class ChapterPattern {
public:
    // The compiled pattern, or why it does not compile.
    static std::variant<ChapterPattern, PatternError> compile(const std::string& utf8);

    bool matches(std::string_view utf8Line) const;

private:
    struct Code;
    explicit ChapterPattern(std::shared_ptr<const Code> code) : code_(std::move(code)) {}
    std::shared_ptr<const Code> code_;
};

// DetectChapters on a GB2312 text, with `pattern` (when given) as the
// reader's own rule, each line given to it as the characters it stands for
// in `doc` (a converted text's own ones included, Utf8OfText).
ChapterList DetectChaptersWith(const Document& doc, const ChapterPattern* pattern);

} // namespace tessavue::encoding
