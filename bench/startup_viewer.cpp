// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer as the start-up benchmark runs it: the program's own start
// (RunTessavue), in a folder with both glyph files and a profile. Prints
// "frame <monotonic ns> peak <kB>" once its first frame is done and ends.
// With --open FILE it then opens FILE through File > Open and the real
// dialog, and prints "open <ns from confirming the dialog to the first
// page's frame> peak <kB>" instead.
#include "run_tessavue.h"
#include "startup_probe.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace tessavue::bench;

void report(const char* what, long long nanoseconds) {
    std::printf("%s %lld peak %ld\n", what, nanoseconds, peakResidentKilobytes());
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

// Answers the open dialog once it shows: the path typed into its file name
// field, then confirmed. `confirmed` is when the user's Enter would land.
void answerOpenDialog(const QString& path, std::int64_t& confirmed) {
    QTimer::singleShot(0, [path, &confirmed] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            answerOpenDialog(path, confirmed);
            return;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        confirmed = monotonicNanoseconds();
        static_cast<QDialog*>(dialog)->accept();
    });
}

void openThroughTheMenu(QApplication& app, const QString& path) {
    QAction* open = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("Form1")) {
            open = window->findChild<QAction*>(QStringLiteral("mnuOpen"));
        }
    }
    if (open == nullptr) {
        std::fputs("no File > Open\n", stderr);
        QCoreApplication::exit(2);
        return;
    }
    static std::int64_t confirmed = 0;
    answerOpenDialog(path, confirmed);
    // Runs the dialog, reads and lays out the text and draws its first page;
    // the page reaches the window with the next frame.
    open->trigger();
    afterNextFrame(app, [] { report("open", monotonicNanoseconds() - confirmed); });
}

} // namespace

int main(int argc, char* argv[]) {
    QString openPath;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--open") == 0 && i + 1 < argc) {
            openPath = QString::fromLocal8Bit(argv[++i]);
        } else {
            args.push_back(argv[i]);
        }
    }
    args.push_back(nullptr);
    return RunTessavue(static_cast<int>(args.size()) - 1, args.data(), [&](QApplication& app) {
        afterNextFrame(app, [&app, openPath] {
            if (openPath.isEmpty()) {
                report("frame", monotonicNanoseconds());
            } else {
                QTimer::singleShot(0, [&app, openPath] { openThroughTheMenu(app, openPath); });
            }
        });
    });
}
