#include "run_tessavue.h"

#include "form1.h"
#include "tessavue_application.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* HelpText =
    "usage: tessavue [--help] [--version]\n"
    "\n"
    "Shows Chinese text files in GB2312 (EUC-CN), every Chinese character drawn\n"
    "from the 16 x 16 dot-matrix glyph files cclib.16 and cclibf.16, which must\n"
    "lie in the current folder. Open a text with File > Open.\n"
    "\n"
    "The settings are kept in Tessavue.ini in $XDG_CONFIG_HOME, or in\n"
    "~/.config when that is not set.\n";

// --help and --version answer without a display; anything else is left to Qt.
bool answeredOnTheCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(HelpText, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tessavue %s\n", TESSAVUE_VERSION);
            return true;
        }
    }
    return false;
}

} // namespace

int RunTessavue(int argc, char** argv, const std::function<void(QApplication&)>& beforeWindow) {
    if (answeredOnTheCommandLine(argc, argv)) {
        return 0;
    }
    TessavueApplication app(argc, argv);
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
    return QApplication::exec();
}
