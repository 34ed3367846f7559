// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/scroll_keys.h"

#include <QKeyEvent>

namespace tessavue {

namespace {

using Action = std::optional<QAbstractSlider::SliderAction>;

Action onlyIf(bool allowed, QAbstractSlider::SliderAction action) {
    return allowed ? Action(action) : std::nullopt;
}

} // namespace

Action ScrollActionFor(const QKeyEvent& key) {
    // The keypad's keys carry a modifier of their own; it changes nothing.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const bool plainOrCtrl = plain || modifiers == Qt::ControlModifier;
    switch (key.key()) {
    case Qt::Key_Up:
        return onlyIf(plain, QAbstractSlider::SliderSingleStepSub);
    case Qt::Key_Down:
        return onlyIf(plain, QAbstractSlider::SliderSingleStepAdd);
    case Qt::Key_PageUp:
        return onlyIf(plain, QAbstractSlider::SliderPageStepSub);
    case Qt::Key_PageDown:
        return onlyIf(plain, QAbstractSlider::SliderPageStepAdd);
    case Qt::Key_Home:
        return onlyIf(plainOrCtrl, QAbstractSlider::SliderToMinimum);
    case Qt::Key_End:
        return onlyIf(plainOrCtrl, QAbstractSlider::SliderToMaximum);
    // As in the readers people know: Space turns the page forward, Shift+Space
    // back.
    case Qt::Key_Space:
        return plain                            ? Action(QAbstractSlider::SliderPageStepAdd)
               : modifiers == Qt::ShiftModifier ? Action(QAbstractSlider::SliderPageStepSub)
                                                : std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace tessavue
