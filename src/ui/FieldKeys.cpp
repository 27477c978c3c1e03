/*
 * Catches Return and Enter in the fields it watches: plain Enter becomes ApplyPressed and
 * Ctrl+Enter becomes OkPressed, and both are consumed. Other keys and other modifier mixes, such
 * as Shift+Enter, pass on unchanged.
 */
#include "ui/FieldKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace tacticon {

void FieldKeys::Watch(QWidget* field) {
    field->installEventFilter(this);
    for (QWidget* inner : field->findChildren<QWidget*>()) {
        // Only children present at this call are watched; those that never take focus get no key
        // events, so they are skipped.
        if (inner->focusPolicy() != Qt::NoFocus)
            inner->installEventFilter(this);
    }
}

bool FieldKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QObject::eventFilter(watched, event);
    // The keypad's Enter carries the keypad modifier; only Ctrl counts here.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        emit OkPressed();
        return true;
    }
    if (modifiers == Qt::NoModifier) {
        emit ApplyPressed();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tacticon
