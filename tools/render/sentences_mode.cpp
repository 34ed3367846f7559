// SPDX-License-Identifier: GPL-3.0-or-later
#include "sentences_mode.h"

#include "load_text.h"
#include "render_errors.h"
#include "text/encoding/own_pairs.h"
#include "text/sentences.h"
#include "text/typeset.h"

#include <string>

namespace tessavue::render_cli {

// Loads and typesets the text, then walks it sentence by sentence from byte 0. Sentence bounds and
// printed offsets come from the text as held, while the characters are cut at the same byte range
// from the script form when there is one. A failure midway leaves the sentences already printed in
// `out`.
int runSentencesMode(const RenderOptions& options, std::ostream& out, std::ostream& err) {
    Document doc;
    const int status = runTellingFailures(err, options.file, [&] {
        loadText(options, doc);
        convertText(options, doc);
        // Laid out for the line breaks the typesetting joins, whatever the
        // text's length.
        doc.LineTable.setLimited(false);
        TypesetLines(doc, options.numCLine(), options.typeset);
        const std::optional<encoding::ScriptForm> form = shownInScript(options, doc);
        const Document& shown = form ? form->shown : doc;
        // Each search starts where the last sentence ended, and an empty range ends the walk.
        for (ByteRange s = NextSentence(doc, 0); !s.empty(); s = NextSentence(doc, s.end)) {
            const std::string_view bytes = shown.textShown().substr(
                static_cast<std::size_t>(s.begin), static_cast<std::size_t>(s.end - s.begin));
            out << s.begin << '\t' << SpokenForm(encoding::Utf8OfText(shown, bytes)) << '\n';
        }
    });
    // Flushed first, so that a failed write shows in the stream's state and turns a 0 into 1.
    out.flush();
    return status != 0 ? status : out ? 0 : 1;
}

} // namespace tessavue::render_cli
