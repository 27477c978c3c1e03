#pragma once

#include <QMessageBox>
#include <QString>

#include <deque>
#include <utility>
#include <vector>

class QWidget;

namespace tacticon {

// The caption of the editor's own messages (start-up and launch failures): the program's name as
// its user knows it.
inline constexpr const char* kAppCaption = "Tacticon";

// Texts that replace the standard texts of a message box's buttons ("&Write" for Yes).
using ButtonTexts = std::vector<std::pair<QMessageBox::StandardButton, QString>>;

// The one door through which the windows reach message boxes and the system's file and folder
// dialogs. The windows call DialogSeam::Current(); the default answers with real Qt dialogs, and
// tests install a ScriptedDialogSeam that answers from a list given in advance, so no test ever
// blocks on a modal window.
class DialogSeam {
public:
    virtual ~DialogSeam() = default;

    // Shows a message box and returns the QMessageBox::StandardButton that closed it. The box is
    // wide enough for its caption and for the longest line of its text that cannot be wrapped
    // (a path), up to most of the screen's width.
    // `defaultButton` is the one Enter presses (NoButton: the box's own choice); `texts` renames
    // buttons.
    virtual int Message(QWidget* parent, const QString& text, const QString& caption,
                        QMessageBox::Icon icon = QMessageBox::NoIcon,
                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                        const ButtonTexts& texts = {});

    // The file dialogs return the chosen full path, or the empty text when the user cancels.
    // `directory` is the folder to start in; when it names a file (with or without a folder),
    // that file is preselected. `filter` uses Qt's form: "Program Files (*.exe);;All Files (*)".
    // `defaultSuffix` (without the dot) is appended to a typed name that has none.
    // SaveFile does not ask about an existing file: its caller does.
    virtual QString OpenFile(QWidget* parent, const QString& caption, const QString& directory,
                             const QString& filter, const QString& defaultSuffix = {});
    virtual QString SaveFile(QWidget* parent, const QString& caption, const QString& directory,
                             const QString& filter, const QString& defaultSuffix = {});
    // Returns the chosen folder, or the empty text when the user cancels.
    virtual QString PickFolder(QWidget* parent, const QString& caption, const QString& directory);

    // The seam in use; the real Qt dialogs unless a test has set another.
    static DialogSeam& Current();
    // Makes `seam` the one in use (not owned); nullptr goes back to the real Qt dialogs.
    static void SetCurrent(DialogSeam* seam);
};

// A seam that stands in while it lives: it installs itself on construction and puts back the seam
// it replaced on destruction.
class ScopedDialogSeam : public DialogSeam {
public:
    ~ScopedDialogSeam() override;
    ScopedDialogSeam(const ScopedDialogSeam&) = delete;
    ScopedDialogSeam& operator=(const ScopedDialogSeam&) = delete;

protected:
    ScopedDialogSeam();

private:
    DialogSeam* m_previous = nullptr;
};

// A seam for tests: answers every call from queues filled in advance and records each call.
// An empty answer queue gives QMessageBox::Ok for a message and the empty text (cancel) for a
// file or folder dialog.
class ScriptedDialogSeam : public ScopedDialogSeam {
public:
    struct MessageCall {
        QWidget* parent = nullptr;
        QString text;
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        ButtonTexts texts;
    };
    // kind is "open", "save" or "folder".
    struct FileCall {
        QString kind;
        QWidget* parent = nullptr;
        QString caption;
        QString directory;
        QString filter;
        QString defaultSuffix;
    };

    ScriptedDialogSeam() = default;

    int Message(QWidget* parent, const QString& text, const QString& caption,
                QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                QMessageBox::StandardButton defaultButton, const ButtonTexts& texts) override;
    QString OpenFile(QWidget* parent, const QString& caption, const QString& directory,
                     const QString& filter, const QString& defaultSuffix) override;
    QString SaveFile(QWidget* parent, const QString& caption, const QString& directory,
                     const QString& filter, const QString& defaultSuffix) override;
    QString PickFolder(QWidget* parent, const QString& caption, const QString& directory) override;

    std::deque<int> m_messageAnswers;
    std::deque<QString> m_openFileAnswers;
    std::deque<QString> m_saveFileAnswers;
    std::deque<QString> m_folderAnswers;

    std::vector<MessageCall> m_messages;
    std::vector<FileCall> m_fileCalls;
};

// A seam for runs without windows: every message is written to the standard error as
// "caption: text" and answered with its most cautious button (Cancel, else No, else OK); every
// file or folder dialog is cancelled.
class ConsoleDialogSeam : public ScopedDialogSeam {
public:
    ConsoleDialogSeam() = default;

    int Message(QWidget* parent, const QString& text, const QString& caption,
                QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                QMessageBox::StandardButton defaultButton, const ButtonTexts& texts) override;
    QString OpenFile(QWidget* parent, const QString& caption, const QString& directory,
                     const QString& filter, const QString& defaultSuffix) override;
    QString SaveFile(QWidget* parent, const QString& caption, const QString& directory,
                     const QString& filter, const QString& defaultSuffix) override;
    QString PickFolder(QWidget* parent, const QString& caption, const QString& directory) override;
};

// A message of the program's own (start-up, launch and copy failures): captioned with its name,
// owned by `window` while that is shown.
void ShowProgramMessage(QWidget* window, const QString& text);

} // namespace tacticon
