// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSpinBox>

// A number field with up and down buttons that never yields a value outside
// its range. It takes any digits and signs while typing; what was typed is
// brought to the nearest bound when it is confirmed, by Enter as much as by
// leaving the field, and a text that is no whole number gives the minimum.
// QSpinBox alone refuses the keystrokes that leave its range, so a user could
// not type 99 to mean "as many as possible".
class NumberField : public QSpinBox {
    Q_OBJECT

public:
    explicit NumberField(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
    int valueFromText(const QString& text) const override;
};
