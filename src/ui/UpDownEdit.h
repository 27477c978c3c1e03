#pragma once

#include <QAbstractSpinBox>

class QLineEdit;

namespace tacticon {

// An edit that keeps whatever text is typed, with up and down arrows beside it that step the
// number at the start of the text within a range: the edit-and-up-down pair of the editor panel.
// Stepping does not change the text itself; it reports the new position through `stepped`, and
// the window shows the value the core makes of it.
class UpDownEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit UpDownEdit(QWidget* parent = nullptr);

    void SetRange(int low, int high);
    // Off: no arrows, and neither keys nor the wheel step the text (a plain edit).
    void SetSteppable(bool steppable);
    int Low() const { return m_low; }
    int High() const { return m_high; }

    // The edit inside, for its text, its length limit and its object name.
    QLineEdit* Edit() const { return lineEdit(); }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    QSize sizeHint() const override;

signals:
    // An arrow, a key or the wheel asked for `position`, already kept within the range.
    void stepped(int position);

protected:
    StepEnabled stepEnabled() const override;

private:
    int Position() const;

    bool m_steppable = true;
    int m_low = -32767;
    int m_high = 32767;
};

} // namespace tacticon
