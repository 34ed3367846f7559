// SPDX-License-Identifier: GPL-3.0-or-later
#include "tessavue_application.h"

#include "dialogs/message_boxes.h"

#include <QSettings>
#include <exception>

TessavueApplication::TessavueApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The program's only output is the window and Tessavue.ini: Qt's own
    // dialogs keep their history and custom colours in QtProject.conf, in a
    // user folder that is pointed here at a place where no file can be.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    }
}

bool TessavueApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Shown as the handlers' own errors are.
        const std::exception_ptr error = std::current_exception();
        Guarded(nullptr, [&] { std::rethrow_exception(error); });
        return false;
    }
}
