// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QFileDialog;
class QWidget;

// The open dialog: Qt's own file dialog (not the desktop's, so it behaves
// the same everywhere), titled "Select a file", with the filters "GB File"
// (*.gb, selected), "All Files" and "Text Files" (*.txt).
QFileDialog* MakeOpenDialog(QWidget* parent);
