/*
 * A label that shows one message at a time and hides itself when a single-shot timer runs out;
 * each new message restarts the timer, and Clear stops it.
 */
#include "ui/StatusLine.h"

#include <QTimer>

namespace tacticon {

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    setObjectName("statusLabel");
    setWordWrap(true);
    hide();
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(kShownMs);
    connect(m_timer, &QTimer::timeout, this, &StatusLine::Clear);
}

void StatusLine::ShowMessage(const QString& text) {
    setText(text);
    show();
    m_timer->start();
}

void StatusLine::Clear() {
    m_timer->stop();
    clear();
    hide();
}

} // namespace tacticon
