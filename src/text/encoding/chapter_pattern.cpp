// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/chapter_pattern.h"

#include "base/run_time_error.h"
#include "text/encoding/own_pairs.h"

// Must come before pcre2.h, which uses it to map the plain pcre2_ names to the 8-bit library that
// UTF-8 needs.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace tessavue::encoding {

// Owns both PCRE2 objects. Copies of a ChapterPattern share one Code, so they are freed once, with
// the last copy. Both free functions accept null, as limits is when its creation failed.
struct ChapterPattern::Code {
    pcre2_code* code = nullptr;
    pcre2_match_context* limits = nullptr;
    ~Code() {
        pcre2_match_context_free(limits);
        pcre2_code_free(code);
    }
};

std::variant<ChapterPattern, PatternError> ChapterPattern::compile(const std::string& utf8) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    // UTF checks the pattern's own bytes; a line given to match is always
    // well-formed UTF-8, made by Utf8OfText.
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.data()), utf8.size(),
                                     PCRE2_UTF | PCRE2_UCP, &error, &offset, nullptr);
    if (code == nullptr) {
        PCRE2_UCHAR message[256];
        // A negative length means that PCRE2 gave no full message; the error then carries an empty
        // text and still the offset.
        const int length = pcre2_get_error_message(error, message, sizeof message);
        return PatternError{std::string(reinterpret_cast<const char*>(message),
                                        length > 0 ? static_cast<std::size_t>(length) : 0),
                            static_cast<std::size_t>(offset)};
    }
    // Compiled for the machine where it can be: the pattern is tried on
    // every short line.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    // From here owned frees the compiled code, also when the throw below leaves early.
    auto owned = std::make_shared<Code>();
    owned->code = code;
    owned->limits = pcre2_match_context_create(nullptr);
    if (owned->limits == nullptr) {
        throw RunTimeError(errors::OutOfMemory);
    }
    pcre2_set_match_limit(owned->limits, MatchLimit);
    pcre2_set_depth_limit(owned->limits, DepthLimit);
    return ChapterPattern(std::move(owned));
}

// Finds the pattern anywhere in the line unless it is anchored itself. The match data belongs to
// this one call, so the shared Code is not changed.
bool ChapterPattern::matches(std::string_view utf8Line) const {
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_->code, nullptr);
    if (data == nullptr) {
        throw RunTimeError(errors::OutOfMemory);
    }
    const int result = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(utf8Line.data()),
                                   utf8Line.size(), 0, PCRE2_NO_UTF_CHECK, data, code_->limits);
    // Freed before the result is examined, so the throw below leaks nothing.
    pcre2_match_data_free(data);
    if (result == PCRE2_ERROR_MATCHLIMIT || result == PCRE2_ERROR_DEPTHLIMIT ||
        result == PCRE2_ERROR_HEAPLIMIT) {
        throw PatternTooCostlyError();
    }
    // PCRE2_ERROR_NOMATCH is negative, like the other errors, which count as no match here.
    return result >= 0;
}

// Without a pattern, volumes is ignored. The lambdas hold the pointers and doc by reference, which
// is enough because DetectChapters calls them only before it returns.
ChapterList DetectChaptersWith(const Document& doc, const ChapterPattern* pattern,
                               const ChapterPattern* volumes) {
    if (pattern == nullptr) {
        return DetectChapters(doc.textShown());
    }
    // Left empty without volumes: an empty function tests false, and scanLines then asks only the
    // chapter pattern.
    LineMatcher volumeLines;
    if (volumes != nullptr) {
        volumeLines = [volumes](std::string_view line) { return volumes->matches(line); };
    }
    return DetectChapters(
        doc.textShown(), [pattern](std::string_view line) { return pattern->matches(line); },
        [&doc](std::string_view line) { return Utf8OfText(doc, line); }, volumeLines);
}

} // namespace tessavue::encoding
