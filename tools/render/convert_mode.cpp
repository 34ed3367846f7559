// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert_mode.h"

#include "files/file_error.h"
#include "files/replace_file.h"
#include "load_text.h"
#include "text/encoding/detect.h"
#include "text/encoding/text_encoding.h"

#include <span>
#include <stdexcept>

namespace tessavue::render_cli {
namespace {

std::span<const std::uint8_t> textOf(const Document& doc) {
    return {doc.TextBuffer.get(), static_cast<std::size_t>(doc.TextSize)};
}

void writeGb2312(const RenderOptions& options, Document& doc, std::ostream& err) {
    const encoding::TextEncoding how = encoding::ConvertText(doc, options.encoding);
    const files::ReplaceResult written = files::replaceFile(options.output, textOf(doc));
    if (!written) {
        throw std::runtime_error("cannot write " + options.output + ": " +
                                 files::describeError(written.error));
    }
    if (how.missing > 0) {
        err << how.missing << " characters that GB2312 lacks were written as \xE3\x80\x93\n";
    }
}

} // namespace

int runConvertMode(const RenderOptions& options, std::ostream& out, std::ostream& err) {
    Document doc;
    try {
        loadText(options, doc, err);
        if (options.mode == Mode::Detect) {
            out << encoding::encodingName(encoding::detect(textOf(doc))) << '\n';
        } else {
            writeGb2312(options, doc, err);
        }
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace tessavue::render_cli
