// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert_mode.h"

#include "files/file_error.h"
#include "files/replace_file.h"
#include "load_text.h"
#include "render_errors.h"
#include "text/encoding/detect.h"
#include "text/encoding/gb2312_table.h"
#include "text/encoding/own_pairs.h"
#include "text/encoding/text_encoding.h"

#include <span>

namespace tessavue::render_cli {
namespace {

std::span<const std::uint8_t> textOf(const Document& doc) {
    return {doc.TextBuffer.get(), static_cast<std::size_t>(doc.TextSize)};
}

// A text that detection could only call GB2312 is written as it is, as
// GB2312 always is; the reader is told what in it is not GB2312.
void tellBytesOutside(const RenderOptions& options, const Document& doc, std::ostream& err) {
    const std::int64_t outside = encoding::Gb2312Table::instance().bytesOutside(
        {reinterpret_cast<const char*>(doc.TextBuffer.get()),
         static_cast<std::size_t>(doc.TextSize)});
    if (outside > 0) {
        err << "tessavue-render: " << options.file << ": detected as GB2312, but " << outside
            << " bytes are not GB2312's; written as they are\n";
    }
}

void writeGb2312(const RenderOptions& options, Document& doc, std::ostream& err) {
    // Pure GB2312, for other programs: no pairs of the viewer's own.
    const encoding::TextEncoding how =
        convertText(options, doc, encoding::KeepCharacters::Gb2312Only);
    // As the profile's writer, an output the user may not write is refused.
    const files::ReplaceResult written =
        files::replaceFile(options.output, textOf(doc), {.refuseUnwritable = true});
    if (!written) {
        throw FileFailure(options.output,
                          "cannot write it: " + files::describeError(written.error));
    }
    if (options.encoding == encoding::Encoding::Auto && !how.converted) {
        tellBytesOutside(options, doc, err);
    }
    if (how.missing > 0) {
        err << how.missing << " characters that GB2312 lacks were written as \xE3\x80\x93\n";
    }
}

// The text as the viewer shows it, in UTF-8: every character it keeps,
// in the script --script names.
void writeUtf8(const RenderOptions& options, Document& doc) {
    convertText(options, doc);
    const std::optional<encoding::ScriptForm> form = shownInScript(options, doc);
    const Document& shown = form ? form->shown : doc;
    const std::string utf8 = encoding::Utf8OfText(shown, shown.textShown());
    const files::ReplaceResult written = files::replaceFile(
        options.output, {reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()},
        {.refuseUnwritable = true});
    if (!written) {
        throw FileFailure(options.output,
                          "cannot write it: " + files::describeError(written.error));
    }
}

} // namespace

int runConvertMode(const RenderOptions& options, std::ostream& out, std::ostream& err) {
    Document doc;
    return runTellingFailures(err, options.file, [&] {
        loadText(options, doc);
        if (options.mode == Mode::Detect) {
            out << encoding::encodingName(encoding::detect(textOf(doc))) << '\n';
        } else if (options.mode == Mode::ToUtf8) {
            writeUtf8(options, doc);
        } else {
            writeGb2312(options, doc, err);
        }
    });
}

} // namespace tessavue::render_cli
