// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

class QLabel;
class QWidget;

// The dialogs' text: "MS Sans Serif" bold, 8 points, black (on a dark
// desktop theme, the theme's text colour); where that
// family is not installed, Liberation Sans, made to its metrics, and then
// the desktop's sans serif.
QFont DialogFont();

// Gives a dialog its fixed border at its designed size and its text. A
// label whose text would not fit its room in that font takes a smaller
// size, half a point at a time, until it does.
void FixDialog(QWidget& dialog);

// Makes the label's font smaller by half points until its text fits.
void FitLabel(QLabel& label);

// Moves a window to the middle of the screen its parent is on.
void CentreOnScreen(QWidget& window);
