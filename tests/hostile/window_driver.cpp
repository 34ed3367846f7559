// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_driver.h"

#include "form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace tessavue::testing {

// Looks at the active modal widget every 2 ms and, when it is a visible message box, notes what it
// shows and clicks a button, so that the code waiting on the box can go on. openThroughMenu sets
// up this polling and one queued answer for the file dialog before it triggers the command,
// because both do their work while that call is still running.
BoxAnswerer::BoxAnswerer() {
    poll();
}

void BoxAnswerer::poll() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        box != nullptr && box->isVisible()) {
        BoxSeen seen;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text();
        }
        seen_.push_back(seen);
        // A question is answered No; any other box with its one button.
        QAbstractButton* no = box->button(QMessageBox::No);
        (no != nullptr ? no : box->buttons().front())->click();
    }
    // Tying the timer to this object drops a pending poll once the object is gone.
    QTimer::singleShot(2, this, [this] { poll(); });
}

OpenSeen openThroughMenu(TForm1& window, const std::filesystem::path& path,
                         const std::function<void()>& afterDialog) {
    OpenSeen seen;
    BoxAnswerer boxes;
    ModalAnswers answers;
    answers.then([&](QWidget& widget) {
        auto* dialog = qobject_cast<QFileDialog*>(&widget);
        ASSERT_NE(dialog, nullptr) << "the open dialog was expected";
        chooseFile(path)(*dialog);
        seen.dialogTook = !dialog->isVisible();
        if (!seen.dialogTook) {
            // The dialog is still open here and has to close before the command can return.
            dialog->reject();
        }
        if (afterDialog) {
            afterDialog();
        }
    });
    trigger(window, "mnuOpen");
    EXPECT_EQ(answers.left(), 0u) << path;
    seen.boxes = boxes.seen();
    return seen;
}

} // namespace tessavue::testing
