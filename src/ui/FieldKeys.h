#pragma once

#include <QObject>

class QWidget;

namespace tacticon {

// The keys of the editor panel's fields, watched on every field it is given: Enter applies the
// field's value and Ctrl+Enter is OK. Neither reaches the window's default button, so Enter in a
// field never closes the window.
class FieldKeys : public QObject {
    Q_OBJECT
public:
    explicit FieldKeys(QObject* parent = nullptr) : QObject(parent) {}

    // Watches `field` and the widgets inside it that take the focus.
    void Watch(QWidget* field);

signals:
    void ApplyPressed();
    void OkPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tacticon
