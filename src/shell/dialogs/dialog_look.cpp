// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/dialog_look.h"

#include "language/interface_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace {

// Black text on a light ground, as the dialogs are drawn; on a dark one (a dark
// desktop theme) the theme's own text colour, or white where that does not
// stand out either.
void readableOn(QPalette& palette, QPalette::ColorRole ground, QPalette::ColorRole text) {
    const QColor under = palette.color(ground);
    if (under.lightness() >= 128) {
        palette.setColor(text, Qt::black);
    } else if (palette.color(text).lightness() < 128) {
        palette.setColor(text, Qt::white);
    }
}

void readableText(QWidget& widget) {
    QPalette palette = widget.palette();
    readableOn(palette, QPalette::Window, QPalette::WindowText);
    readableOn(palette, QPalette::Button, QPalette::ButtonText);
    widget.setPalette(palette);
}

} // namespace

QFont DialogFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), font.family()});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    font.setBold(true);
    return WithInterfaceFonts(font);
}

void FixDialog(QWidget& dialog) {
    dialog.setFont(DialogFont());
    readableText(dialog);
    // A part with colours of its own (a white panel) reads on them too.
    for (QWidget* part : dialog.findChildren<QWidget*>()) {
        if (part->testAttribute(Qt::WA_SetPalette)) {
            readableText(*part);
        }
    }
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
