// SPDX-License-Identifier: GPL-3.0-or-later
// What repetition and size cost the viewer's process in memory, as figures to
// read (a measuring program, not a test):
//   - Reopen: the real main window opens the same text through File > Open,
//     the dialog answered as a user would, 1000 times after a warm-up; the
//     resident memory along the way and the growth per open, against the
//     text's size.
//   - Profile: the peak memory that reading and saving a profile of 10 MB of
//     empty lines takes, against the profile's size.
// Offscreen unless a display is set.
#include "form1.h"
#include "page/client_area.h"
#include "process_probe.h"
#include "profile/settings.h"
#include "run_folder.h"
#include "text/line_list.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tessavue::bench::RunFolder;

constexpr int WarmUpOpens = 20;
constexpr int MeasuredOpens = 1000;
constexpr int ReportEvery = 250;

double mebibytes(std::int64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

std::int64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0;
    std::int64_t resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

// The peak resident memory since the last resetPeak().
std::int64_t peakResidentBytes() {
    const long kilobytes = tessavue::bench::peakResidentKilobytes();
    return kilobytes < 0 ? -1 : std::int64_t{kilobytes} * 1024;
}

void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Answers the open dialog with `path` once it shows: typed into the name
// field, which has the focus, and confirmed.
void answerOpenDialog(const QString& path) {
    QTimer::singleShot(0, [path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            answerOpenDialog(path);
            return;
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QApplication::setActiveWindow(dialog);
        name->setFocus();
        name->setText(path);
        static_cast<QDialog*>(dialog)->accept();
    });
}

// Whether the open showed the text afresh: the view is back at line 1.
bool openThroughMenu(TForm1& window, const QString& path) {
    window.findChild<QScrollBar*>(QStringLiteral("ScrollBar1"))->setValue(5);
    answerOpenDialog(path);
    window.findChild<QAction*>(QStringLiteral("mnuOpen"))->trigger();
    QApplication::processEvents();
    return window.page().view().TopLine == 1 &&
           window.page().document().LineCount() == tessavue::LineList::MaxLines;
}

int measureReopen(const RunFolder& folder) {
    TForm1 window;
    if (window.terminated()) {
        std::fprintf(stderr, "the viewer found no glyph files\n");
        return 1;
    }
    window.show();
    const QString path = QString::fromStdString(folder.text().string());
    std::printf("Opening %s (%zu bytes, %d lines) through File > Open:\n",
                folder.text().filename().c_str(), folder.textBytes(), tessavue::LineList::MaxLines);
    for (int i = 0; i < WarmUpOpens; ++i) {
        if (!openThroughMenu(window, path)) {
            std::fprintf(stderr, "open %d did not show the text\n", i + 1);
            return 1;
        }
    }
    const std::int64_t warm = residentBytes();
    std::printf("  resident after %4d warm-up opens: %8.1f MiB\n", WarmUpOpens, mebibytes(warm));
    for (int i = 1; i <= MeasuredOpens; ++i) {
        if (!openThroughMenu(window, path)) {
            std::fprintf(stderr, "open %d did not show the text\n", WarmUpOpens + i);
            return 1;
        }
        if (i % ReportEvery == 0) {
            std::printf("  resident after %4d more opens:    %8.1f MiB\n", i,
                        mebibytes(residentBytes()));
        }
    }
    const std::int64_t growth = residentBytes() - warm;
    std::printf("  growth over %d opens: %+.1f KiB, %+.1f bytes per open "
                "(%.5f of the text's size)\n",
                MeasuredOpens, static_cast<double>(growth) / 1024.0,
                static_cast<double>(growth) / MeasuredOpens,
                static_cast<double>(growth) / MeasuredOpens /
                    static_cast<double>(folder.textBytes()));
    return 0;
}

void measureProfile(const RunFolder& folder) {
    constexpr std::size_t Lines = 10 << 20;
    folder.write("big.ini", std::string(Lines, '\n'));
    const std::string path = (folder.path() / "big.ini").string();
    resetPeak();
    const std::int64_t before = residentBytes();
    tessavue::Settings settings;
    tessavue::LoadSettings(path, settings);
    settings.SettingsDirty = true;
    tessavue::SaveSettings(path, settings);
    const std::int64_t peak = peakResidentBytes() - before;
    std::printf("Reading and saving a profile of %zu empty lines (%.1f MiB):\n", Lines,
                mebibytes(static_cast<std::int64_t>(Lines)));
    std::printf("  peak resident memory above the start: %.1f MiB, %.2f times the profile's "
                "size\n",
                mebibytes(peak), static_cast<double>(peak) / static_cast<double>(Lines));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const RunFolder folder;
    fs::current_path(folder.path());
    ::setenv("XDG_CONFIG_HOME", (folder.path() / "config").c_str(), 1);

    measureProfile(folder);
    QApplication app(argc, argv);
    const int status = measureReopen(folder);
    fs::current_path("/");
    return status;
}
