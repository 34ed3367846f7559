// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the start-up benchmark: a bare Qt main window with a menu
// bar, as small as a Qt program with a window gets. Prints
// "frame <monotonic ns> peak <kB>" once its first frame is done, and ends.
#include "startup_probe.h"

#include <QMainWindow>
#include <QMenuBar>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tessavue::bench::afterNextFrame(app, [] {
        std::printf("frame %lld peak %ld\n",
                    static_cast<long long>(tessavue::bench::monotonicNanoseconds()),
                    tessavue::bench::peakResidentKilobytes());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open"));
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"));
    window.menuBar()->addMenu(QStringLiteral("&Colour"))->addAction(QStringLiteral("ForeColour"));
    window.menuBar()->addAction(QStringLiteral("&Page"));
    window.setCentralWidget(new QWidget);
    window.resize(789, 506 + window.menuBar()->sizeHint().height());
    window.show();
    return QApplication::exec();
}
