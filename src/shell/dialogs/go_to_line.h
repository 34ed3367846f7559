// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

// Asks for a line from 1 to `count` in a small dialog with a number field
// that shows the range, starting at `current`; Enter confirms. Nothing when
// the user cancels.
std::optional<std::int32_t> AskLine(QWidget* parent, std::int32_t current, std::int32_t count);

// "Line N of M (P%)", as the scroll bar's tooltip says where the page is:
// P the share of the text's lines up to N, rounded.
QString LineOfText(std::int32_t line, std::int32_t count);
