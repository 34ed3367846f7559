// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/version_notice.h"
#include "chapters_mode.h"
#include "convert_mode.h"
#include "files/standard_output.h"
#include "lines_mode.h"
#include "page_helper.h"
#include "render_options.h"
#include "sentences_mode.h"

#include <iostream>
#include <string>
#include <vector>

using namespace tessavue::render_cli;

// Lines, conversion and detection run here without Qt; pages are drawn by
// the page program, run in this one's place.
int main(int argc, char* argv[]) {
    // On a refusal readOptions has already written the reason and the usage to std::cerr, so only
    // the status is left to give.
    const std::optional<RenderOptions> options = readOptions(argc, argv, std::cerr);
    if (!options) {
        return 2;
    }
    switch (options->mode) {
    case Mode::Help:
    case Mode::Version:
        std::cout << (options->mode == Mode::Help
                          ? helpText()
                          : tessavue::VersionNotice("tessavue-render", TESSAVUE_VERSION));
        // Standard output is closed before the status is chosen, so that a failed write of the
        // text gives 1 instead of 0.
        return tessavue::files::closeStandardOutput("tessavue-render") ? 0 : 1;
    case Mode::Lines: {
        const int status = runLinesMode(*options, std::cout, std::cerr);
        // The output is closed even when the mode has failed. The mode's own status wins; a failed
        // close only turns a 0 into 1.
        const bool written = tessavue::files::closeStandardOutput("tessavue-render");
        return status == 0 && !written ? 1 : status;
    }
    case Mode::Chapters:
    case Mode::Sentences: {
        const int status = options->mode == Mode::Chapters
                               ? runChaptersMode(*options, std::cout, std::cerr)
                               : runSentencesMode(*options, std::cout, std::cerr);
        const bool written = tessavue::files::closeStandardOutput("tessavue-render");
        return status == 0 && !written ? 1 : status;
    }
    case Mode::ToGb2312:
    case Mode::ToUtf8:
    case Mode::Detect: {
        const int status = runConvertMode(*options, std::cout, std::cerr);
        const bool written = tessavue::files::closeStandardOutput("tessavue-render");
        return status == 0 && !written ? 1 : status;
    }
    case Mode::Page:
    case Mode::Pages:
        // A refusal carries the exit status to end with, and comes before the page program is
        // started. The specimen skips this check because it reads no FILE.
        if (const auto refused = refuseTooLarge(options->file, std::cerr)) {
            return *refused;
        }
        break;
    case Mode::Specimen:
        break;
    }
    // Only Page, Pages and Specimen get here, every other case having returned. The page program
    // is given the raw argv, not the options parsed above.
    return runPageHelper(argv);
}
