// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/number_field.h"

#include <QLocale>
#include <algorithm>
#include <optional>

namespace {

// The whole number in `text`, an optional sign and digits, brought into
// [low, high]; nothing when the text is no whole number.
std::optional<int> boundedNumber(const QString& text, int low, int high) {
    const QString digits = text.trimmed();
    qsizetype at = 0;
    bool negative = false;
    if (at < digits.size() && (digits[at] == '+' || digits[at] == '-')) {
        negative = digits[at] == '-';
        ++at;
    }
    if (at == digits.size()) {
        return std::nullopt;
    }
    qint64 magnitude = 0;
    for (; at < digits.size(); ++at) {
        if (!digits[at].isDigit() || digits[at].digitValue() < 0) {
            return std::nullopt;
        }
        // Far beyond any bound: the rest of the digits change nothing.
        magnitude = std::min<qint64>(magnitude * 10 + digits[at].digitValue(), qint64{1} << 40);
    }
    return static_cast<int>(std::clamp<qint64>(negative ? -magnitude : magnitude, low, high));
}

} // namespace

NumberField::NumberField(QWidget* parent) : QSpinBox(parent) {}

QValidator::State NumberField::validate(QString& text, int& /*pos*/) const {
    if (boundedNumber(text, minimum(), maximum())) {
        return QValidator::Acceptable;
    }
    // Digits, signs and the decimal separator may be typed; they make a
    // number only once confirmed.
    const QChar separator = locale().decimalPoint().front();
    for (const QChar c : text) {
        if (!c.isDigit() && c != '+' && c != '-' && c != separator && c != ' ') {
            return QValidator::Invalid;
        }
    }
    return QValidator::Intermediate;
}

void NumberField::fixup(QString& text) const {
    if (!boundedNumber(text, minimum(), maximum())) {
        text = textFromValue(minimum());
    }
}

int NumberField::valueFromText(const QString& text) const {
    return boundedNumber(text, minimum(), maximum()).value_or(minimum());
}
