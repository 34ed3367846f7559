// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/command_options.h"
#include "convert_mode.h"
#include "files/standard_output.h"
#include "lines_mode.h"
#include "render_options.h"

#ifdef TESSAVUE_RENDER_PAGES
#include "page_mode.h"

#include <QGuiApplication>
#include <QtGlobal>
#include <cstdlib>
#endif

#include <iostream>
#include <string>
#include <vector>

using namespace tessavue::render_cli;

namespace {

#ifdef TESSAVUE_RENDER_PAGES
// Standard error carries the program's errors alone; Qt's notes about its
// environment (no runtime folder, no display) are not the user's concern.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::cerr << message.toStdString() << '\n';
    }
}
#endif

int runPages(const RenderOptions& options, int argc, char* argv[]) {
#ifdef TESSAVUE_RENDER_PAGES
    // Fonts and PNG need Qt's GUI part but no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(quietQtMessages);
    QGuiApplication app(argc, argv);
    return runPageMode(options, std::cerr);
#else
    (void)options;
    (void)argc;
    (void)argv;
    std::cerr << "tessavue-render was built without Qt: only --lines is available\n";
    return 1;
#endif
}

} // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = parseArguments(args);
    if (!parsed.options) {
        std::cerr << tessavue::tools::refusalText("tessavue-render", parsed.error, UsageLine);
        return 2;
    }
    switch (parsed.options->mode) {
    case Mode::Help:
    case Mode::Version:
        std::cout << (parsed.options->mode == Mode::Help ? HelpText
                                                         : "tessavue-render " TESSAVUE_VERSION
                                                           "\n");
        return tessavue::files::closeStandardOutput("tessavue-render") ? 0 : 1;
    case Mode::Lines: {
        const int status = runLinesMode(*parsed.options, std::cout, std::cerr);
        const bool written = tessavue::files::closeStandardOutput("tessavue-render");
        return status == 0 && !written ? 1 : status;
    }
    case Mode::ToGb2312:
    case Mode::Detect: {
        const int status = runConvertMode(*parsed.options, std::cout, std::cerr);
        const bool written = tessavue::files::closeStandardOutput("tessavue-render");
        return status == 0 && !written ? 1 : status;
    }
    case Mode::Page:
    case Mode::Pages:
        break;
    }
    return runPages(*parsed.options, argc, argv);
}
