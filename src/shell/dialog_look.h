#pragma once

#include <QFont>

class QWidget;

// The dialogs' text: "MS Sans Serif" bold, 8 points, black, falling back to
// the desktop's sans serif where that family is not installed.
QFont DialogFont();

// Gives a dialog its fixed border at its designed size and its text.
void FixDialog(QWidget& dialog);

// Moves a window to the middle of the screen its parent is on.
void CentreOnScreen(QWidget& window);
