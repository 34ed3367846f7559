// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/message_boxes.h"

#include "base/run_time_error.h"
#include "language/shown_texts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <exception>
#include <new>

// Shows the program's modal boxes and runs handlers so that an exception ends in one of them. The
// three one-button boxes share showBox, while the two questions build their own with Yes and No.
// Guarded turns what a handler throws into a text and passes it to ShowError.
QString ProgramFileName() {
    const QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? QCoreApplication::applicationName() : QFileInfo(path).fileName();
}

namespace {

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
             QMessageBox::StandardButton button, const QString& buttonText) {
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    // The box starts with NoButton, so this is its only button; it keeps its standard role while
    // its caption is replaced.
    box.addButton(button)->setText(buttonText);
    box.exec();
}

} // namespace

void ShowInformation(QWidget* parent, const QString& text) {
    showBox(parent, QMessageBox::Information, QCoreApplication::translate("Boxes", "Information"),
            ShownMessage(text), QMessageBox::Yes, QCoreApplication::translate("Boxes", "&Yes"));
}

// Unlike the information and error boxes, this one shows its text as given, without ShownMessage.
void ShowPlain(QWidget* parent, const QString& text) {
    showBox(parent, QMessageBox::NoIcon, ProgramFileName(), text, QMessageBox::Ok,
            QCoreApplication::translate("Boxes", "&OK"));
}

void ShowError(QWidget* parent, const QString& text) {
    showBox(parent, QMessageBox::Critical, ProgramFileName(), ShownMessage(text), QMessageBox::Ok,
            QCoreApplication::translate("Boxes", "OK"));
}

bool AskExitWithoutSaving(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, ProgramFileName(),
                    QCoreApplication::translate(
                        "Boxes", "The settings could not be saved. Exit without saving them?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape counts as No here, so only a chosen Yes returns true.
    return box.exec() == QMessageBox::Yes;
}

bool AskOpenWithoutLineLimit(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, ProgramFileName(),
                    QCoreApplication::translate("Boxes",
                                                "The text has more lines than the line limit "
                                                "allows. Open it without the line limit?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool Guarded(QWidget* parent, const std::function<void()>& handler) noexcept {
    QString failure;
    try {
        handler();
        return true;
    } catch (const HandlerGivenUp&) {
        // HandlerGivenUp is no std::exception: without its own clause it would reach the last one
        // and be shown as "Unknown error".
        return false;
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, so that the program's own text is shown
        // in place of what().
        failure = QString::fromLatin1(tessavue::errors::OutOfMemory);
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    } catch (...) {
        failure = QStringLiteral("Unknown error");
    }
    // The box runs its own event loop: shown once the exception is done with.
    try {
        ShowError(parent, failure);
    } catch (...) {
        // Nothing more can be shown when even the box fails.
    }
    // The caller gets false for a shown error and for a handler given up alike.
    return false;
}
