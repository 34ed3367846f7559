#include "window_driver.h"

#include "form1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tessavue::testing {

std::unique_ptr<TForm1> startViewer() {
    auto window = std::make_unique<TForm1>();
    if (!window->terminated()) {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    return window;
}

void trigger(TForm1& window, const char* action) {
    QAction* item = window.findChild<QAction*>(QString::fromLatin1(action));
    ASSERT_NE(item, nullptr) << action;
    item->trigger();
}

QScrollBar& scrollBar(TForm1& window) {
    return *window.findChild<QScrollBar*>(QStringLiteral("ScrollBar1"));
}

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
        box->buttons().front()->click();
    }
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
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // Typed with the focus in the field, as a user types: only then does
        // the dialog drop the file it had selected in its list before.
        QApplication::setActiveWindow(dialog);
        name->setFocus();
        EXPECT_TRUE(name->hasFocus());
        name->clear();
        QTest::keyClicks(name, QString::fromStdString(path.string()));
        // QDialog::accept is public and reaches the dialog's own, which checks
        // the name as for a user.
        static_cast<QDialog*>(dialog)->accept();
        seen.dialogTook = !dialog->isVisible();
        if (!seen.dialogTook) {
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
