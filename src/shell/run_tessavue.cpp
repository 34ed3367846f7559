#include "run_tessavue.h"

#include "command_line.h"
#include "form1.h"
#include "tessavue_application.h"

#include <QTimer>
#include <cstdio>

using namespace tessavue;

int RunTessavue(int argc, char** argv, const std::function<void(QApplication&)>& beforeWindow) {
    // --help and --version answer without a display.
    const CommandLine asked = ParseCommandLine(ArgumentsOf(argc, argv));
    if (asked.action == CommandLine::Action::Help || asked.action == CommandLine::Action::Version) {
        std::fputs((asked.action == CommandLine::Action::Help ? HelpText() : VersionText()).c_str(),
                   stdout);
        return 0;
    }
    TessavueApplication app(argc, argv);
    // Qt has taken its own options (-platform, -style...) out of argv; any
    // other option is unknown.
    const CommandLine line = ParseCommandLine(ArgumentsOf(argc, argv));
    if (line.action == CommandLine::Action::Refuse) {
        std::fputs(RefusalText(line).c_str(), stderr);
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("tessavue"));
    QApplication::setApplicationVersion(QStringLiteral(TESSAVUE_VERSION));
    if (beforeWindow) {
        beforeWindow(app);
    }
    TForm1 Form1;
    if (Form1.terminated()) {
        return 1;
    }
    Form1.show();
    if (line.file) {
        // Opened from the event loop, once the window is up: its boxes then
        // show over it.
        QTimer::singleShot(0, &Form1, [&Form1, file = *line.file] { Form1.openNamedFile(file); });
    }
    return QApplication::exec();
}
