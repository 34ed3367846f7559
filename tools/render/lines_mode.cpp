// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines_mode.h"

#include "load_text.h"
#include "render_errors.h"
#include "text/layout.h"

#include <charconv>
#include <string>

namespace tessavue::render_cli {
namespace {

// Line starts printed in decimal, one a line, through a buffer of its own.
class StartPrinter {
public:
    explicit StartPrinter(std::ostream& out) : out_(out) { text_.reserve(Flush + 16); }
    ~StartPrinter() { flush(); }
    StartPrinter(const StartPrinter&) = delete;
    StartPrinter& operator=(const StartPrinter&) = delete;

    void print(const std::int32_t* starts, std::size_t count) {
        char digits[16];
        for (std::size_t i = 0; i < count; ++i) {
            const auto end = std::to_chars(digits, digits + sizeof digits, starts[i]).ptr;
            text_.append(digits, end);
            text_ += '\n';
            if (text_.size() >= Flush) {
                flush();
            }
        }
    }

    void flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

private:
    static constexpr std::size_t Flush = 1 << 16;
    std::ostream& out_;
    std::string text_;
};

} // namespace

int runLinesMode(const RenderOptions& options, std::ostream& out, std::ostream& err) {
    Document doc;
    if (!options.lineLimit && options.typeset.plain()) {
        // Printed as the layout goes: no table of the lines is kept, so a
        // text of very many lines takes little more than its own memory.
        const int status = runTellingFailures(err, options.file, [&] {
            loadText(options, doc);
            convertText(options, doc);
            StartPrinter printer(out);
            ForEachLineStart(doc, options.numCLine(),
                             [&printer](const std::int32_t* starts, std::size_t count) {
                                 printer.print(starts, count);
                             });
        });
        out.flush();
        return status != 0 ? status : out ? 0 : 1;
    }
    if (runTellingFailures(err, options.file, [&] {
            loadText(options, doc);
            layOutText(options, doc);
        }) != 0) {
        return 1;
    }
    {
        StartPrinter printer(out);
        printer.print(doc.LineTable.data(), static_cast<std::size_t>(doc.LineCount()));
    }
    out.flush();
    return out ? 0 : 1;
}

} // namespace tessavue::render_cli
