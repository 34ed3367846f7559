// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

struct VoiceChoice {
    // A voice's name as the speech service gives it; empty for its first
    // Mandarin voice.
    QString voice;
    // From -10 to 10, 0 the service's own.
    int rate = 0;
};

// "Reading Voice": the service's Chinese voices (Mandarin first) and the
// rate; the choice, or nothing when the dialog is cancelled.
std::optional<VoiceChoice> AskVoice(QWidget* parent, const QStringList& voices,
                                    const VoiceChoice& current);
