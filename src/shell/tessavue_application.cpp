#include "tessavue_application.h"

#include "dialogs/message_boxes.h"

#include <exception>

TessavueApplication::TessavueApplication(int& argc, char** argv) : QApplication(argc, argv) {}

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
