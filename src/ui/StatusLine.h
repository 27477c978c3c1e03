#pragma once

#include <QLabel>

class QTimer;

namespace tacticon {

// The line under the tree that tells of things the user did not ask for (another program changed
// the file) or should know after a command (the undo steps of a file are gone). A message stays
// for kShownMs, or until Clear (a new selection, an undo); the line is hidden without one.
class StatusLine : public QLabel {
    Q_OBJECT
public:
    static constexpr int kShownMs = 10000;

    explicit StatusLine(QWidget* parent = nullptr);

    void ShowMessage(const QString& text);
    void Clear();

private:
    QTimer* m_timer = nullptr;
};

} // namespace tacticon
