// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

// The application. Every handler of the main window runs under the default
// error handler already; this is the last net for anything else that throws
// while Qt delivers an event, so that no exception crosses Qt's event loop.
class TessavueApplication : public QApplication {
    Q_OBJECT

public:
    TessavueApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
