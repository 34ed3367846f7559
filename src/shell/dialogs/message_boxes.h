// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QWidget;

// The program's own file name, without its folder: the title of its plain
// and error boxes.
QString ProgramFileName();

// The "Information" box: the information icon and the single button "&Yes".
void ShowInformation(QWidget* parent, const QString& text);

// The plain box: titled with the program's file name, no icon, "&OK".
void ShowPlain(QWidget* parent, const QString& text);

// The error box of the default error handler: the error's text and one OK
// button.
void ShowError(QWidget* parent, const QString& text);

// Asks, after the profile could not be written once more, whether to exit
// all the same; Yes is the default. Returns true for Yes.
bool AskExitWithoutSaving(QWidget* parent);

// Asks, after a text was refused for having more lines than the line limit
// allows, whether to open it without the limit; Yes is the default.
bool AskOpenWithoutLineLimit(QWidget* parent);

// Raised by a handler that the user gave up (Escape, or closing the
// window, while it waited): it ends the handler without a box.
struct HandlerGivenUp {};

// The default error handler. Runs `handler`; a run-time error (or any other
// exception) ends only the handler and is shown in the error box, and the
// program goes on. No exception leaves this function, so none can cross
// Qt's event loop. Returns false when the handler failed.
bool Guarded(QWidget* parent, const std::function<void()>& handler) noexcept;
