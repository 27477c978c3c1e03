/*
 * Default blocking implementations of the prompts seam: a warning box with an OK button, Qt's
 * folder picker with no caption, and a plain modal exec. Tests replace them by overriding the
 * virtuals.
 */
#include "setup/SetupPrompts.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace tacticon {

void SetupPrompts::ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, parent);
    box.exec();
}

QString SetupPrompts::PickFolder(QWidget* parent, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, QString(), start);
}

int SetupPrompts::ExecDialog(QDialog& dialog) {
    return dialog.exec();
}

} // namespace tacticon
