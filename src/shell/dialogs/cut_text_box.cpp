// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/cut_text_box.h"

#include "dialogs/message_boxes.h"

#include <QString>

using namespace tessavue;

// Turns the flags of a load and of a conversion into plain boxes.
void TellCut(QWidget* parent, const LoadReport& report, const encoding::TextEncoding& how) {
    if (report.overLimit) {
        ShowPlain(parent, QString::fromStdString(overLimitMessage(LargestTextSize)));
    } else if (report.cut) {
        ShowPlain(parent, QString::fromStdString(shortageMessage(report.TextSize)));
    }
    // Tested apart from the load's flags: a text cut both on loading and on conversion gets two
    // boxes, one after the other.
    if (how.cut) {
        ShowPlain(parent,
                  QString::fromStdString(overLimitMessage(LargestTextSize, "converted text")));
    }
}
