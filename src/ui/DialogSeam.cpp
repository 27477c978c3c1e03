/*
 * Routes every message box and file or folder dialog through one replaceable DialogSeam. Current()
 * hands out the seam that the newest live ScopedDialogSeam put in g_current, or else a built-in
 * one that runs real Qt dialogs. The real Message widens its box with WidenForText before running
 * it. OpenFile and SaveFile share RunFileDialog and differ only in accept mode and file mode.
 * ScriptedDialogSeam records each call and answers from its queues, while ConsoleDialogSeam writes
 * messages to the standard error and cancels every dialog. ShowProgramMessage also goes through
 * Current(), so whichever seam is installed sees its messages.
 */
#include "ui/DialogSeam.h"

#include "ui/TextBridge.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QWidget>

#include <algorithm>

#include <cstdio>

namespace tacticon {

namespace {

// The seam installed by the newest live ScopedDialogSeam; nullptr means Current() falls back to
// its built-in Qt seam.
DialogSeam* g_current = nullptr;

QString RunFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                      const QString& filter, const QString& defaultSuffix,
                      QFileDialog::AcceptMode acceptMode, QFileDialog::FileMode fileMode) {
    QFileDialog dialog(parent, caption, directory, filter);
    dialog.setAcceptMode(acceptMode);
    dialog.setFileMode(fileMode);
    // The windows ask before a file is written over, in their own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(defaultSuffix);
    // A cancelled dialog, or one accepted with nothing selected, gives the empty text; otherwise
    // the first selected path is passed through FromDialogPath.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : FromDialogPath(files.first());
}

// A message box sizes itself to its wrapped text only: a caption longer than the text is cut in
// the title bar, and a path, which has no blank to wrap at, is cut in the box. A spacer across
// the box's grid keeps it as wide as either needs.
void WidenForText(QMessageBox& box, const QString& text, const QString& caption) {
    // The spacer has to go into the box's own grid, so a box whose layout is not a QGridLayout
    // keeps the size Qt gives it.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    const QFontMetrics body(box.font());
    int needed = 0;
    // Wrapping breaks only at blanks, so the width to keep is that of the widest single word, and
    // a path without blanks counts whole.
    for (const QString& line : text.split('\n')) {
        for (const QString& word : line.split(' '))
            needed = std::max(needed, body.horizontalAdvance(word));
    }
    // The icon stands beside the text, with the margins around both.
    needed += box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize) + 64;
    // The window manager draws the title in its own font, beside its icon and three buttons.
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    needed = std::max(needed, title.horizontalAdvance(caption) + 8 * title.height());
    // The cap of four fifths of the screen's free width keeps a very long path from pushing the
    // box off screen. Worked example: a 300 px word and a 32 px icon need 396 px. A 200 px caption
    // in a title font 20 px high needs 200 + 160 = 360 px, so the box keeps 396 px, well under the
    // cap of 1536 px on a screen 1920 px wide.
    if (const QScreen* screen = box.screen())
        needed = std::min(needed, screen->availableGeometry().width() * 4 / 5);
    // The spacer has no height and spans every column in a new bottom row, so it widens the grid
    // without moving the text, icon or buttons.
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

int DialogSeam::Message(QWidget* parent, const QString& text, const QString& caption,
                        QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                        QMessageBox::StandardButton defaultButton, const ButtonTexts& texts) {
    QMessageBox box(icon, caption, text, buttons, parent);
    // With NoButton, Qt's own choice of default button stays in place.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // A text given for a button the box does not show is skipped, because box.button returns null
    // for it.
    for (const auto& [button, buttonText] : texts) {
        if (QAbstractButton* each = box.button(button))
            each->setText(buttonText);
    }
    box.setObjectName("messageBox");
    // Plain text format makes a path or value containing markup-like characters show exactly as
    // written.
    box.setTextFormat(Qt::PlainText);
    WidenForText(box, text, caption);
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
    return FromDialogPath(QFileDialog::getExistingDirectory(parent, caption, directory));
}

DialogSeam& DialogSeam::Current() {
    // The Qt seam is made on first use and lives until the program ends; it answers whenever no
    // scoped seam is installed.
    static DialogSeam qtDialogs;
    return g_current != nullptr ? *g_current : qtDialogs;
}

void DialogSeam::SetCurrent(DialogSeam* seam) {
    g_current = seam;
}

// Each scoped seam remembers the one it replaced, so nested seams unwind correctly only when they
// are destroyed in the reverse order of their creation.
ScopedDialogSeam::ScopedDialogSeam() : m_previous(g_current) {
    SetCurrent(this);
}

ScopedDialogSeam::~ScopedDialogSeam() {
    SetCurrent(m_previous);
}

int ScriptedDialogSeam::Message(QWidget* parent, const QString& text, const QString& caption,
                                QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton,
                                const ButtonTexts& texts) {
    // The call is recorded before it is answered, so a test sees it even when no answer was
    // queued.
    m_messages.push_back({parent, text, caption, icon, buttons, defaultButton, texts});
    if (m_messageAnswers.empty())
        return QMessageBox::Ok;
    const int answer = m_messageAnswers.front();
    m_messageAnswers.pop_front();
    return answer;
}

namespace {

// An empty queue answers with the empty text, which the file dialogs' callers read as a cancel.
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
                               QMessageBox::Icon, QMessageBox::StandardButtons buttons,
                               QMessageBox::StandardButton, const ButtonTexts&) {
    // Paths in the text go out as the bytes the system names them by.
    const std::string line = ToPath(caption + ": " + text + '\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    // Picks the most cautious button offered. Yes|No|Cancel gives Cancel and Yes|No gives No;
    // anything else gives Ok, even when Ok was not among the buttons.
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

void ShowProgramMessage(QWidget* window, const QString& text) {
    // A window that is not visible does not own the box, so the message then shows without a
    // parent.
    QWidget* owner = window != nullptr && window->isVisible() ? window : nullptr;
    DialogSeam::Current().Message(owner, text, kAppCaption, QMessageBox::Warning, QMessageBox::Ok);
}

} // namespace tacticon
