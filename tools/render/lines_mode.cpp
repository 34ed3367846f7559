// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines_mode.h"

#include "load_text.h"
#include "render_errors.h"

#include <string>

namespace tessavue::render_cli {

int runLinesMode(const RenderOptions& options, std::ostream& out, std::ostream& err) {
    Document doc;
    if (runTellingFailures(err, options.file, [&] {
            loadText(options, doc);
            layOutText(options, doc);
        }) != 0) {
        return 1;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(doc.LineCount()) * 8);
    for (std::int32_t i = 0; i < doc.LineCount(); ++i) {
        text += std::to_string(doc.LineTable.at(i));
        text += '\n';
    }
    out << text;
    out.flush();
    return out ? 0 : 1;
}

} // namespace tessavue::render_cli
