// SPDX-License-Identifier: GPL-3.0-or-later
// tessavue-render's drawing modes (-o, --pages, --specimen), which draw on the viewer's own
// QImage page: tessavue-render runs this program in its place with the same
// arguments.
#include "page_mode.h"
#include "render_options.h"

#include <QGuiApplication>
#include <QtGlobal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

using namespace tessavue::render_cli;

namespace {

// Standard error carries the program's errors alone; Qt's notes about its
// environment (no runtime folder, no display) are not the user's concern.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::cerr << message.toStdString() << '\n';
    }
}

} // namespace

int main(int argc, char* argv[]) {
    const std::optional<RenderOptions> options = readOptions(argc, argv, std::cerr);
    if (!options) {
        return 2;
    }
    const Mode mode = options->mode;
    if (mode != Mode::Page && mode != Mode::Pages && mode != Mode::Specimen) {
        std::cerr << "tessavue-render-pages: only draws pages; run tessavue-render\n";
        return 2;
    }
    // Fonts and PNG need Qt's GUI part but no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(quietQtMessages);
    QGuiApplication app(argc, argv);
    return runPageMode(*options, std::cerr);
}
