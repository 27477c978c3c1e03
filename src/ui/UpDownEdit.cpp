/*
 * A spin box whose text is never validated or rewritten: Position reads a number from the current
 * text within m_low..m_high, stepBy moves it and emits stepped instead of changing the text, and
 * stepEnabled uses the same Position to disable the arrow that would leave the range.
 */
#include "ui/UpDownEdit.h"

#include "core/editor/ValueForms.h"
#include "ui/TextBridge.h"

#include <QLineEdit>

#include <algorithm>

namespace tacticon {

UpDownEdit::UpDownEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setKeyboardTracking(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setAccelerated(true);
}

void UpDownEdit::SetRange(int low, int high) {
    m_low = low;
    // A high below low narrows the range to low alone: SetRange(5, 2) gives 5..5.
    m_high = std::max(low, high);
}

void UpDownEdit::SetSteppable(bool steppable) {
    m_steppable = steppable;
    setButtonSymbols(steppable ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
}

int UpDownEdit::Position() const {
    return NumberInRange(ToText(lineEdit()->text()), m_low, m_high);
}

void UpDownEdit::stepBy(int steps) {
    if (!m_steppable)
        return;
    // Widened to long so a large step count cannot overflow int before the clamp: at 32767 with
    // steps 10, next is 32777 and 32767 is emitted.
    const long next = static_cast<long>(Position()) + steps;
    emit stepped(static_cast<int>(std::clamp<long>(next, m_low, m_high)));
}

QValidator::State UpDownEdit::validate(QString& /*input*/, int& /*pos*/) const {
    // Any text stands: the file may hold anything, and Apply writes what the edit holds.
    return QValidator::Acceptable;
}

QSize UpDownEdit::sizeHint() const {
    QSize hint = QAbstractSpinBox::sizeHint();
    // At least as wide as "-32767" in the current font, plus 48.
    hint.setWidth(std::max(hint.width(), fontMetrics().horizontalAdvance("-32767") + 48));
    return hint;
}

QAbstractSpinBox::StepEnabled UpDownEdit::stepEnabled() const {
    if (isReadOnly() || !m_steppable)
        return StepNone;
    // At the top of the range only the down arrow is enabled; when low equals high, neither arrow
    // is.
    const int position = Position();
    StepEnabled enabled = StepNone;
    if (position < m_high)
        enabled |= StepUpEnabled;
    if (position > m_low)
        enabled |= StepDownEnabled;
    return enabled;
}

} // namespace tacticon
