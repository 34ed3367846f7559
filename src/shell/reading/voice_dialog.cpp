// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/voice_dialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QListWidget>
#include <QSlider>
#include <QVBoxLayout>

// Builds a modal dialog on the stack, fills its list and slider from `current`, blocks in exec(),
// and reads both widgets back only after OK.
std::optional<VoiceChoice> AskVoice(QWidget* parent, const QStringList& voices,
                                    const VoiceChoice& current) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("VoiceDialog"));
    dialog.setWindowTitle(QCoreApplication::translate("VoiceDialog", "Reading Voice"));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("voices"));
    list->addItems(voices);
    const auto chosen = list->findItems(current.voice, Qt::MatchExactly);
    // A current voice missing from `voices` falls back to the first row.
    list->setCurrentRow(chosen.isEmpty() ? 0 : list->row(chosen.front()));
    auto* rate = new QSlider(Qt::Horizontal, &dialog);
    rate->setObjectName(QStringLiteral("rate"));
    // The range comes before the value: a new slider spans 0 to 99, so a rate of -5 set first
    // would be clamped to 0.
    rate->setRange(-10, 10);
    rate->setValue(current.rate);
    rate->setTickPosition(QSlider::TicksBelow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Made without a parent; addLayout below hands it to the dialog's layout, so it is freed with
    // the dialog.
    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("VoiceDialog", "Voice"), list);
    form->addRow(QCoreApplication::translate("VoiceDialog", "Rate"), rate);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Escape and closing the window also end here, as rejection.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Null when `voices` is empty; OK then returns an empty voice with the chosen rate.
    const QListWidgetItem* item = list->currentItem();
    return VoiceChoice{item != nullptr ? item->text() : QString(), rate->value()};
}
