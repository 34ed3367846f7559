// SPDX-License-Identifier: GPL-3.0-or-later
#include "load_text.h"

#include "text/encoding/text_encoding.h"
#include "text/layout.h"
#include "text/text_buffer.h"

namespace tessavue::render_cli {

void loadText(const RenderOptions& options, Document& doc, std::ostream& err) {
    const LoadReport report = LoadTextFile(doc, options.file);
    if (report.cut) {
        err << shortageMessage(report.TextSize) << '\n';
    }
}

void layOutText(const RenderOptions& options, Document& doc) {
    encoding::ConvertText(doc, options.encoding);
    doc.LineTable.setLimited(options.lineLimit);
    sort_lines(doc, options.numCLine());
}

} // namespace tessavue::render_cli
