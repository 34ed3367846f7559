// SPDX-License-Identifier: GPL-3.0-or-later
#include "chapters_mode.h"

#include "load_text.h"
#include "render_errors.h"
#include "text/encoding/chapter_pattern.h"
#include "text/encoding/own_pairs.h"

#include <optional>
#include <string>
#include <tuple>
#include <variant>

namespace tessavue::render_cli {
namespace {

// The titles as `doc` shows them: the text itself, or its form in another
// script, every character at the same offset.
void printChapters(const ChapterList& list, const Document& doc, std::ostream& out) {
    // The chapters' offsets were found in the text as held. They may cut titles out of another
    // script's form only because that form keeps every character at its offset.
    const std::string_view text = doc.textShown();
    const ChapterCandidate* used = list.used();
    // Having no list in use is a normal result: it prints its own line and leaves the exit status
    // alone.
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
        // The offset printed is that of the heading line, not titleBegin, where the title itself
        // starts. The level is cast so that it prints as a number.
        out << chapter.offset << '\t' << static_cast<int>(chapter.level) << '\t'
            << encoding::Utf8OfText(doc, title) << '\t' << OddityWords(chapter.oddities) << '\n';
    }
}

} // namespace

int runChaptersMode(const RenderOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<encoding::ChapterPattern> pattern;
    std::optional<encoding::ChapterPattern> volumes;
    // One body compiles both patterns, each tuple pairing an option's name with its text and the
    // place for its result. An empty text leaves that place unset, which reaches
    // DetectChaptersWith as a null pointer. The first pattern that does not compile returns 2
    // before the text is loaded.
    for (const auto& [option, text, compiledTo] :
         {std::tuple{"--chapter-pattern", &options.chapterPattern, &pattern},
          std::tuple{"--volume-pattern", &options.volumePattern, &volumes}}) {
        if (text->empty()) {
            continue;
        }
        auto compiled = encoding::ChapterPattern::compile(*text);
        if (const auto* error = std::get_if<encoding::PatternError>(&compiled)) {
            err << "tessavue-render: " << option << ": " << error->message << " at offset "
                << error->offset << "\n";
            return 2;
        }
        *compiledTo = std::get<encoding::ChapterPattern>(std::move(compiled));
    }
    Document doc;
    const int status = runTellingFailures(err, options.file, [&] {
        loadText(options, doc);
        // Exactly one branch converts the text: layOutText calls convertText itself, so calling
        // both here would convert twice.
        if (options.lineLimit) {
            // A text too long for the classic table fails as in the viewer.
            layOutText(options, doc);
        } else {
            convertText(options, doc);
        }
        // Chapters are looked for in the text as converted, before any change of script, so
        // --script alters the printed titles but not which chapters are found.
        const ChapterList chapters = encoding::DetectChaptersWith(
            doc, pattern ? &*pattern : nullptr, volumes ? &*volumes : nullptr);
        const std::optional<encoding::ScriptForm> form = shownInScript(options, doc);
        printChapters(chapters, form ? form->shown : doc, out);
    });
    // Flushing first brings a failed write to light in the state of `out`. A failure in reading
    // keeps its own status; otherwise a failed write gives 1.
    out.flush();
    return status != 0 ? status : out ? 0 : 1;
}

} // namespace tessavue::render_cli
