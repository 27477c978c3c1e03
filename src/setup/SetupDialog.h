#pragma once

#include "setup/SetupFolders.h"
#include "setup/SetupInstaller.h"

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tacticon {

class SetupPrompts;

// "Tacticon Setup": asks whether to go on. "Yes" runs the whole installation inside its handler:
// the question gives way to a progress bar of one step per file, the folders are asked in
// SetupDirectoryDialog, the files expanded and the settings written, and the window ends with OK.
// "No", Escape, the close box or a cancelled folder dialog end it with Cancel, having changed
// nothing.
class SetupDialog : public QDialog {
    Q_OBJECT
public:
    // defaults: the folders the directories dialog offers at first.
    SetupDialog(SetupPrompts& prompts, SetupSettingsWriter& settings, SetupFolders defaults,
                QWidget* parent = nullptr);

    // How the installation went; meaningful after the window ended with OK.
    const SetupResult& Result() const { return m_result; }

    QString m_installDir;
    QString m_workDir;
    QString m_gameDir;

private:
    void OnOK();
    void OnAbout();

    SetupPrompts& m_prompts;
    SetupSettingsWriter& m_settings;
    SetupFolders m_defaults;
    SetupResult m_result;
    QLabel* m_questionLabel;
    QProgressBar* m_progressBar;
    QPushButton* m_yesButton;
    QPushButton* m_noButton;
};

} // namespace tacticon
