// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/open_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>

namespace {

// The file name field's completion list fills in from the folder after a
// while; when Enter has closed the dialog before that, Qt still shows the
// list, alone on the screen and taking the next click. It may show only
// while the dialog does.
class CompletionListGuard : public QObject {
public:
    explicit CompletionListGuard(QFileDialog& dialog) : QObject(&dialog), dialog_(dialog) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !dialog_.isVisible()) {
            static_cast<QWidget*>(watched)->hide();
        }
        return false;
    }

private:
    QFileDialog& dialog_;
};

// Files by kind alone, without the system's file type database: loading it
// costs half a megabyte, and it takes our ".gb" texts for game cartridges.
class PlainIcons : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override {
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override {
        return info.isDir() ? QCoreApplication::translate("OpenDialog", "Folder")
                            : QCoreApplication::translate("OpenDialog", "File");
    }
};

} // namespace

QFileDialog* MakeOpenDialog(QWidget* parent) {
    auto* dialog =
        new QFileDialog(parent, QCoreApplication::translate("OpenDialog", "Select a file"));
    dialog->setObjectName(QStringLiteral("OpenDialog1"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    static PlainIcons icons; // the dialog does not own its provider
    dialog->setIconProvider(&icons);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    const QString gbFiles = QCoreApplication::translate("OpenDialog", "GB File (*.gb)");
    dialog->setNameFilters({gbFiles, QCoreApplication::translate("OpenDialog", "All Files (*)"),
                            QCoreApplication::translate("OpenDialog", "Text Files (*.txt)")});
    dialog->selectNameFilter(gbFiles);

    auto* guard = new CompletionListGuard(*dialog);
    for (const QCompleter* completer : dialog->findChildren<QCompleter*>()) {
        completer->popup()->installEventFilter(guard);
    }
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        for (const QCompleter* completer : dialog->findChildren<QCompleter*>()) {
            completer->popup()->hide();
        }
    });
    return dialog;
}
