// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer as the start-up benchmark runs it: the program's own start
// (RunTessavue), in a folder with both glyph files and a profile. Prints
// "frame <monotonic ns> peak <kB>" once its first frame is done and ends.
// With --open FILE it then opens FILE through File > Open and the real
// dialog, and prints "open <ns from confirming the dialog to the first
// page's frame> peak <kB>" instead. With --first-page, for a file named on
// the command line, it prints "page <monotonic ns> peak <kB>" once the frame
// that shows the text's first page is done; with --whole, "whole <monotonic
// ns> peak <kB>" once the whole text has come.
#include "form1.h"
#include "page/client_area.h"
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

TForm1* mainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<TForm1*>(window)) {
            return form;
        }
    }
    return nullptr;
}

// Reports once `ready` holds, looked at whenever the event loop comes round.
void reportWhen(QApplication& app, std::function<bool(const TForm1&)> ready, const char* what) {
    QTimer::singleShot(0, &app, [&app, ready, what] {
        const TForm1* form = mainWindow();
        if (form == nullptr || !ready(*form)) {
            reportWhen(app, ready, what);
            return;
        }
        report(what, monotonicNanoseconds());
    });
}

} // namespace

int main(int argc, char* argv[]) {
    QString openPath;
    bool firstPage = false;
    bool whole = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--open") == 0 && i + 1 < argc) {
            openPath = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--first-page") == 0) {
            firstPage = true;
        } else if (std::strcmp(argv[i], "--whole") == 0) {
            whole = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    args.push_back(nullptr);
    return RunTessavue(static_cast<int>(args.size()) - 1, args.data(), [&](QApplication& app) {
        if (firstPage || whole) {
            // The text named is opened once the window is up; its first
            // page is drawn as soon as it has lines.
            if (firstPage) {
                afterFrameOnceReady(
                    app,
                    [] {
                        const TForm1* form = mainWindow();
                        return form != nullptr && form->page().document().LineCount() > 0;
                    },
                    [] { report("page", monotonicNanoseconds()); });
            } else {
                reportWhen(
                    app,
                    [](const TForm1& form) {
                        return form.page().document().LineCount() > 0 &&
                               !form.page().text().arriving();
                    },
                    "whole");
            }
            return;
        }
        afterNextFrame(app, [&app, openPath] {
            if (openPath.isEmpty()) {
                report("frame", monotonicNanoseconds());
            } else {
                QTimer::singleShot(0, [&app, openPath] { openThroughTheMenu(app, openPath); });
            }
        });
    });
}
