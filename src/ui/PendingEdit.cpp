#include "ui/PendingEdit.h"

#include "ui/DialogSeam.h"

#include <QPushButton>

namespace tacticon {

PendingAnswer AskAboutPendingEdit(QWidget* parent, const QString& key, const QString& warning) {
    QString text = "Apply your change to " + key + "?";
    if (!warning.isEmpty())
        text += "\n" + warning;
    const int answer = DialogSeam::Current().Message(
        parent, text, kAppCaption, warning.isEmpty() ? QMessageBox::Question : QMessageBox::Warning,
        QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel,
        warning.isEmpty() ? QMessageBox::Apply : QMessageBox::Cancel);
    if (answer == QMessageBox::Apply)
        return PendingAnswer::Apply;
    if (answer == QMessageBox::Discard)
        return PendingAnswer::Discard;
    return PendingAnswer::Cancel;
}

void ShowPendingOnButtons(QPushButton* apply, QPushButton* ok, bool pending) {
    apply->setDefault(pending);
    ok->setDefault(!pending);
    QFont font = apply->font();
    font.setBold(pending);
    apply->setFont(font);
}

} // namespace tacticon
