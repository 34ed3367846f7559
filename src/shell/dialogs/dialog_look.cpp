// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/dialog_look.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QWidget>

QFont DialogFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), font.family()});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    font.setBold(true);
    return font;
}

void FixDialog(QWidget& dialog) {
    dialog.setFont(DialogFont());
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    dialog.setPalette(palette);
    dialog.setFixedSize(dialog.size());
    dialog.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        FitLabel(*label);
    }
}

void FitLabel(QLabel& label) {
    if (label.text().isEmpty()) {
        return;
    }
    QFont font = label.font();
    constexpr qreal Smallest = 5.0;
    while (QFontMetrics(font).horizontalAdvance(label.text()) > label.width() &&
           font.pointSizeF() > Smallest) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label.setFont(font);
}

void CentreOnScreen(QWidget& window) {
    const QWidget* anchor = window.parentWidget() ? window.parentWidget() : &window;
    const QScreen* screen = anchor->screen();
    if (screen == nullptr) {
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}
