// SPDX-License-Identifier: GPL-3.0-or-later
#include "chapters_mode.h"

#include "load_text.h"
#include "render_errors.h"
#include "text/encoding/chapter_pattern.h"
#include "text/encoding/own_pairs.h"

#include <optional>
#include <string>
#include <variant>

namespace tessavue::render_cli {
namespace {

// The title positions index the text shown by `doc`, so the list must have been detected in this
// same document, in its present state.
void printChapters(const ChapterList& list, const Document& doc, std::ostream& out) {
    const std::string_view text = doc.textShown();
    const ChapterCandidate* used = list.used();
    // Without a candidate in use there is no rule or count to print, only the "no chapters" line.
    if (used == nullptr) {
        out << "# no chapters\n";
        return;
    }
    out << "# " << used->rule << ": " << used->chapters.size() << " chapters, " << used->oddities
        << " with oddities\n";
    for (const Chapter& chapter : used->chapters) {
        const std::string_view title =
            text.substr(static_cast<std::size_t>(chapter.titleBegin),
                        static_cast<std::size_t>(chapter.titleEnd - chapter.titleBegin));
        out << chapter.offset << '\t' << static_cast<int>(chapter.level) << '\t'
            << encoding::Utf8OfText(doc, title) << '\t' << OddityWords(chapter.oddities) << '\n';
    }
}

} // namespace

// The pattern is compiled before the file is read, so a bad pattern gives status 2 even when the
// file is unreadable too.
int runChaptersMode(const RenderOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<encoding::ChapterPattern> pattern;
    if (!options.chapterPattern.empty()) {
        auto compiled = encoding::ChapterPattern::compile(options.chapterPattern);
        if (const auto* error = std::get_if<encoding::PatternError>(&compiled)) {
            err << "tessavue-render: --chapter-pattern: " << error->message << " at offset "
                << error->offset << "\n";
            return 2;
        }
        // Kept outside the lambda below, which passes detection a pointer to it, or null when no
        // pattern was given.
        pattern = std::get<encoding::ChapterPattern>(std::move(compiled));
    }
    Document doc;
    // Loading, conversion, detection and printing share one call, so a failure in any of them goes
    // through the same reporting and ends in `status`.
    const int status = runTellingFailures(err, options.file, [&] {
        loadText(options, doc);
        if (options.lineLimit) {
            // A text too long for the classic table fails as in the viewer.
            layOutText(options, doc);
        } else {
            convertText(options, doc);
        }
        printChapters(encoding::DetectChaptersWith(doc, pattern ? &*pattern : nullptr), doc, out);
    });
    // Flushing first lets a late output error, such as a full disk, reach the stream state. A
    // failure already reported keeps its own status; otherwise a bad stream gives 1.
    out.flush();
    return status != 0 ? status : out ? 0 : 1;
}

} // namespace tessavue::render_cli
