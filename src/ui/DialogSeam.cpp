#include "ui/DialogSeam.h"

#include "ui/TextBridge.h"

#include <QFileDialog>

#include <cstdio>

namespace tacticon {

namespace {

DialogSeam* g_current = nullptr;

QString RunFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                      const QString& filter, const QString& defaultSuffix,
                      QFileDialog::AcceptMode acceptMode, QFileDialog::FileMode fileMode) {
    QFileDialog dialog(parent, caption, directory, filter);
    dialog.setAcceptMode(acceptMode);
    dialog.setFileMode(fileMode);
    if (!defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

} // namespace

int DialogSeam::Message(QWidget* parent, const QString& text, const QString& caption,
                        QMessageBox::Icon icon, QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, caption, text, buttons, parent);
    return box.exec();
}

QString DialogSeam::OpenFile(QWidget* parent, const QString& caption, const QString& directory,
                             const QString& filter, const QString& defaultSuffix) {
    return RunFileDialog(parent, caption, directory, filter, defaultSuffix, QFileDialog::AcceptOpen,
                         QFileDialog::ExistingFile);
}

QString DialogSeam::SaveFile(QWidget* parent, const QString& caption, const QString& directory,
                             const QString& filter, const QString& defaultSuffix) {
    return RunFileDialog(parent, caption, directory, filter, defaultSuffix, QFileDialog::AcceptSave,
                         QFileDialog::AnyFile);
}

QString DialogSeam::PickFolder(QWidget* parent, const QString& caption, const QString& directory) {
    return QFileDialog::getExistingDirectory(parent, caption, directory);
}

DialogSeam& DialogSeam::Current() {
    static DialogSeam qtDialogs;
    return g_current != nullptr ? *g_current : qtDialogs;
}

void DialogSeam::SetCurrent(DialogSeam* seam) {
    g_current = seam;
}

ScopedDialogSeam::ScopedDialogSeam() : m_previous(g_current) {
    SetCurrent(this);
}

ScopedDialogSeam::~ScopedDialogSeam() {
    SetCurrent(m_previous);
}

int ScriptedDialogSeam::Message(QWidget* parent, const QString& text, const QString& caption,
                                QMessageBox::Icon icon, QMessageBox::StandardButtons buttons) {
    m_messages.push_back({parent, text, caption, icon, buttons});
    if (m_messageAnswers.empty())
        return QMessageBox::Ok;
    const int answer = m_messageAnswers.front();
    m_messageAnswers.pop_front();
    return answer;
}

namespace {

QString TakeAnswer(std::deque<QString>& answers) {
    if (answers.empty())
        return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

QString ScriptedDialogSeam::OpenFile(QWidget* parent, const QString& caption,
                                     const QString& directory, const QString& filter,
                                     const QString& defaultSuffix) {
    m_fileCalls.push_back({"open", parent, caption, directory, filter, defaultSuffix});
    return TakeAnswer(m_openFileAnswers);
}

QString ScriptedDialogSeam::SaveFile(QWidget* parent, const QString& caption,
                                     const QString& directory, const QString& filter,
                                     const QString& defaultSuffix) {
    m_fileCalls.push_back({"save", parent, caption, directory, filter, defaultSuffix});
    return TakeAnswer(m_saveFileAnswers);
}

QString ScriptedDialogSeam::PickFolder(QWidget* parent, const QString& caption,
                                       const QString& directory) {
    m_fileCalls.push_back({"folder", parent, caption, directory, {}, {}});
    return TakeAnswer(m_folderAnswers);
}

int ConsoleDialogSeam::Message(QWidget*, const QString& text, const QString& caption,
                               QMessageBox::Icon, QMessageBox::StandardButtons buttons) {
    // Paths in the text go out as the bytes the system names them by.
    const std::string line = ToPath(caption + ": " + text + '\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    if (buttons.testFlag(QMessageBox::Cancel))
        return QMessageBox::Cancel;
    if (buttons.testFlag(QMessageBox::No))
        return QMessageBox::No;
    return QMessageBox::Ok;
}

QString ConsoleDialogSeam::OpenFile(QWidget*, const QString&, const QString&, const QString&,
                                    const QString&) {
    return {};
}

QString ConsoleDialogSeam::SaveFile(QWidget*, const QString&, const QString&, const QString&,
                                    const QString&) {
    return {};
}

QString ConsoleDialogSeam::PickFolder(QWidget*, const QString&, const QString&) {
    return {};
}

} // namespace tacticon
