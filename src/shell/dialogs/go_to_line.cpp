// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/go_to_line.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <algorithm>

// Asks for a line number in a modal dialog, and words a page's place in the text as a percentage.
std::optional<std::int32_t> AskLine(QWidget* parent, std::int32_t current, std::int32_t count) {
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("GoToLine"));
    dialog.setWindowTitle(QCoreApplication::translate("GoToLine", "Go to Line"));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setLabelText(QCoreApplication::translate("GoToLine", "Line (1 to %1):").arg(count));
    dialog.setIntRange(1, std::max(count, 1));
    // A count of 0 gives the range 1 to 1, since std::clamp needs a high bound no lower than 1.
    dialog.setIntValue(std::clamp(current, 1, std::max(count, 1)));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.intValue();
}

QString LineOfText(std::int32_t line, std::int32_t count) {
    const auto percent =
        count > 0 ? static_cast<int>((std::int64_t{line} * 200 + count) / (2 * std::int64_t{count}))
                  : 0;
    return QCoreApplication::translate("GoToLine", "Line %1 of %2 (%3%)")
        .arg(line)
        .arg(count)
        .arg(percent);
}
