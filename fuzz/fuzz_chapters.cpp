// SPDX-License-Identifier: GPL-3.0-or-later
// Chapter detection over arbitrary bytes, with and without a reader's
// pattern, and what the chapter list and the page rely on: every candidate
// has at least two chapters, in the text's order, each starting a line, its
// title inside its line and the text.
#include "text/chapters.h"
#include "text/encoding/chapter_pattern.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

namespace {

void check(std::string_view text, const tessavue::ChapterList& list) {
    for (const tessavue::ChapterCandidate& candidate : list.candidates) {
        if (candidate.chapters.size() < 2) {
            std::abort();
        }
        std::int64_t last = -1;
        for (const tessavue::Chapter& chapter : candidate.chapters) {
            const auto offset = static_cast<std::size_t>(chapter.offset);
            const bool startsLine = offset == 0 || text[offset - 1] == '\n';
            if (chapter.offset <= last || !startsLine || chapter.titleBegin < chapter.offset ||
                chapter.titleEnd <= chapter.titleBegin ||
                static_cast<std::size_t>(chapter.titleEnd) > text.size() ||
                (chapter.level != 1 && chapter.level != 2)) {
                std::abort();
            }
            for (auto at = chapter.offset; at < chapter.titleEnd; ++at) {
                if (text[static_cast<std::size_t>(at)] == '\n') {
                    std::abort();
                }
            }
            if (tessavue::ChapterAt(candidate.chapters, chapter.offset) < 0) {
                std::abort();
            }
            last = chapter.offset;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check(text, tessavue::DetectChapters(text));
    // The reader's pattern sees each line as UTF-8, a converted text's own
    // characters among it.
    tessavue::Document doc;
    doc.TextSize = static_cast<std::int32_t>(size);
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(size);
    std::copy(data, data + size, doc.TextBuffer.get());
    if (size > 0 && (data[0] & 1) != 0) {
        doc.OwnCharacters = std::make_shared<const std::vector<char32_t>>(
            std::vector<char32_t>{0x5292, 0x1F600, 0x10FFFF});
    }
    static const auto pattern = tessavue::encoding::ChapterPattern::compile("^\\S{1,3}\\d");
    check(text, tessavue::encoding::DetectChaptersWith(
                    doc, &std::get<tessavue::encoding::ChapterPattern>(pattern)));
    return 0;
}
