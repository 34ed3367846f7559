// SPDX-License-Identifier: GPL-3.0-or-later
#include "load_text.h"

#include "base/run_time_error.h"
#include "text/encoding/to_gb2312.h"
#include "text/layout.h"
#include "text/text_buffer.h"
#include "text/typeset.h"

namespace tessavue::render_cli {

void loadText(const RenderOptions& options, Document& doc) {
    LoadLimits limits;
    limits.refuseCut = true;
    LoadTextFile(doc, options.file, systemAvailableMemory, limits);
}

encoding::TextEncoding convertText(const RenderOptions& options, Document& doc,
                                   encoding::KeepCharacters keep) {
    const encoding::TextEncoding how =
        encoding::ConvertText(doc, options.encoding, LargestTextSize, keep);
    // A conversion that had to cut the text at LargestTextSize is raised as an error, so callers
    // never go on with a shortened text.
    if (how.cut) {
        throw RunTimeError(tooLargeMessage(LargestTextSize, "converted text"));
    }
    return how;
}

// Converts before laying out, because line starts are offsets into the converted bytes; callers
// must not call convertText as well. The limit is set on the table before TypesetLines fills it.
void layOutText(const RenderOptions& options, Document& doc) {
    convertText(options, doc);
    doc.LineTable.setLimited(options.lineLimit);
    TypesetLines(doc, options.numCLine(), options.typeset);
}

std::optional<encoding::ScriptForm> shownInScript(const RenderOptions& options,
                                                  const Document& doc) {
    // Nothing returned means that `doc` itself is what to show, and callers fall back to it
    // without a second text being made.
    if (options.script == encoding::Script::AsWritten) {
        return std::nullopt;
    }
    return encoding::MakeScriptForm(doc, options.script, encoding::ConversionThreads());
}

} // namespace tessavue::render_cli
