// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_tessavue.h"

#include "files/standard_output.h"
#include "form1.h"
#include "glyphs/glyph_folders.h"
#include "input/command_line.h"
#include "input/quit_signals.h"
#include "language/interface_font.h"
#include "language/window_language.h"
#include "page/client_area.h"
#include "page/screen_scale.h"
#include "tessavue_application.h"
#include "text/encoding/conversion_tables.h"

#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace tessavue;

int RunTessavue(int argc, char** argv, const std::function<void(QApplication&)>& beforeWindow) {
    // --help, --version and a command line that cannot be followed are
    // answered before Qt starts, so without a display.
    const CommandLine asked = ParseCommandLine(WithoutQtOptions(ArgumentsOf(argc, argv)));
    if (asked.action == CommandLine::Action::Help || asked.action == CommandLine::Action::Version) {
        std::fputs((asked.action == CommandLine::Action::Help ? HelpText() : VersionText()).c_str(),
                   stdout);
        return files::closeStandardOutput("tessavue") ? 0 : 1;
    }
    if (asked.action == CommandLine::Action::Refuse) {
        std::fputs(RefusalText(asked).c_str(), stderr);
        return 2;
    }
    // A file named in another encoding than GB2312 may be converted: what
    // its first page waits for is made while the window is.
    std::jthread conversionTables;
    if (asked.file && asked.encoding != encoding::Encoding::GB2312) {
        conversionTables = std::jthread(encoding::LoadConversionTables);
    }
    // Qt takes its own options (-platform, -style, -reverse...) only from
    // before "--": what follows is the user's, whatever it looks like.
    int qtArgc =
        static_cast<int>(std::find_if(argv + 1, argv + argc,
                                      [](const char* arg) { return std::strcmp(arg, "--") == 0; }) -
                         argv);
    std::vector<char*> qtArgv(argv, argv + qtArgc);
    qtArgv.push_back(nullptr);
    const std::vector<std::string> ours(argv + qtArgc, argv + argc);
    CatchQuitSignals();
    RoundScreenScale();
    TessavueApplication app(qtArgc, qtArgv.data());
    // Qt has taken its own options out of its part; any other option is
    // unknown.
    std::vector<std::string> args = ArgumentsOf(qtArgc, qtArgv.data());
    args.insert(args.end(), ours.begin(), ours.end());
    const CommandLine line = ParseCommandLine(args);
    if (line.action == CommandLine::Action::Refuse) {
        std::fputs(RefusalText(line).c_str(), stderr);
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("tessavue"));
    QApplication::setApplicationVersion(QStringLiteral(TESSAVUE_VERSION));
    // The window's words and the fonts that draw them, before any widget.
    const UiLanguage language = DesktopUiLanguage();
    InstallTranslations(app, language);
    InstallInterfaceFonts(GlyphFoldersLookedIn(), language);
    if (beforeWindow) {
        beforeWindow(app);
    }
    TForm1 Form1;
    if (Form1.terminated()) {
        return 1;
    }
    if (line.encoding) {
        Form1.setEncodingForThisRun(*line.encoding);
    }
    if (line.noLineLimit) {
        Form1.setNoLineLimitForThisRun();
    }
    Form1.show();
    if (line.file) {
        // Opened from the event loop, once the window is up: its boxes then
        // show over it.
        QTimer::singleShot(0, &Form1, [&Form1, file = *line.file, at = line.line] {
            Form1.openNamedFile(file);
            if (at) {
                Form1.page().run([&Form1, line = *at] { Form1.page().goToLine(line); });
            }
        });
    }
    CloseOnQuitSignals(Form1);
    return QApplication::exec();
}
