/*
 * Drives the whole installation from one dialog. The Yes handler OnOK hides the question, checks
 * that the distribution is present, asks for the folders in SetupDirectoryDialog, then hands the
 * chosen folders and the fixed file list to SetupInstaller and keeps its SetupResult for Result().
 * A DialogSetupSink lets the installer report failures as message boxes over this window and move
 * the progress bar. Every message and nested dialog goes through SetupPrompts. On Windows a
 * successful install is followed by FinishWindowsInstall, whose problems are shown one by one but
 * leave the result unfailed.
 */
#include "setup/SetupDialog.h"

#include "setup/SetupAboutDialog.h"
#include "setup/SetupDirectoryDialog.h"
#include "setup/SetupPrompts.h"
#include "setup/SetupWindows.h"
#include "ui/TextBridge.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tacticon {

namespace {

// Failure messages go to a message box over the window; each finished pair moves the bar.
class DialogSetupSink : public SetupSink {
public:
    // Holds references to the prompts and the bar, so it must not outlive the dialog; OnOK keeps
    // it on its own stack for the length of Install.
    DialogSetupSink(SetupPrompts& prompts, QWidget* window, QProgressBar* progressBar)
        : m_prompts(prompts), m_window(window), m_progressBar(progressBar) {}

    void ShowMessage(const std::string& text) override {
        m_prompts.ShowMessage(m_window, FromUtf8(text));
    }
    void StepProgress() override {
        m_progressBar->setValue(m_progressBar->value() + 1);
        m_progressBar->repaint(); // the installation runs inside one handler
    }

private:
    SetupPrompts& m_prompts;
    QWidget* m_window;
    QProgressBar* m_progressBar;
};

} // namespace

SetupDialog::SetupDialog(SetupPrompts& prompts, SetupSettingsWriter& settings,
                         SetupFolders defaults, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_settings(settings), m_defaults(std::move(defaults)) {
    setWindowTitle("Tacticon Setup");

    m_questionLabel = new QLabel("Are you sure you want to run the Tacticon Setup?", this);
    m_questionLabel->setObjectName("questionLabel");
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName("progressBar");
    // Hidden until Yes is pressed; the question label stands in its place until then.
    m_progressBar->setVisible(false);

    m_yesButton = new QPushButton("Yes", this);
    m_yesButton->setObjectName("yesButton");
    // Yes is the default button, so Enter starts the installation.
    m_yesButton->setDefault(true);
    m_noButton = new QPushButton("No", this);
    m_noButton->setObjectName("noButton");
    connect(m_yesButton, &QPushButton::clicked, this, &SetupDialog::OnOK);
    // No rejects at once, before anything has been asked or written.
    connect(m_noButton, &QPushButton::clicked, this, &QDialog::reject);

    // There is no system menu to extend on every platform: About is the window's context menu
    // and F1.
    auto* aboutAction = new QAction("&About Setup...", this);
    aboutAction->setObjectName("aboutAction");
    aboutAction->setShortcut(QKeySequence(Qt::Key_F1));
    connect(aboutAction, &QAction::triggered, this, &SetupDialog::OnAbout);
    addAction(aboutAction);
    // With this policy a right click on the window lists its actions, here only About.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_yesButton);
    buttons->addWidget(m_noButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_questionLabel);
    layout->addWidget(m_progressBar);
    layout->addLayout(buttons);
}

void SetupDialog::OnOK() {
    const std::vector<SetupFilePair>& files = SetupFileList();
    m_noButton->setVisible(false);
    m_yesButton->setVisible(false);
    m_questionLabel->setVisible(false);
    // One step per pair: three pairs give the range 0 to 3, so each StepProgress fills a third of
    // the bar.
    m_progressBar->setRange(0, static_cast<int>(files.size()));
    m_progressBar->setValue(0);
    m_progressBar->setVisible(true);

    const std::string sourceDir = SetupDistributionFolder();
    // Asking for folders is pointless when there is nothing here to install.
    if (const std::string missing = MissingDistributionMessage(sourceDir, files);
        !missing.empty()) {
        m_prompts.ShowMessage(this, FromUtf8(missing));
        // Ends the window with Cancel before any folder is asked, so RunSetup reports failure.
        reject();
        return;
    }

    SetupDirectoryDialog dirDlg(m_prompts, this);
    // Only the members are set here; the folder dialog copies them into its fields when it is
    // shown.
    dirDlg.m_installDir = FromPath(m_defaults.installDir);
    dirDlg.m_workDir = FromPath(m_defaults.workDir);
    dirDlg.m_gameDir = FromPath(m_defaults.gameDir);
    // A cancelled folder dialog leaves this window's three members as they were.
    if (m_prompts.ExecDialog(dirDlg) != QDialog::Accepted) {
        reject();
        return;
    }
    m_installDir = dirDlg.m_installDir;
    m_workDir = dirDlg.m_workDir;
    m_gameDir = dirDlg.m_gameDir;

    // A folder left as offered keeps the offer's own bytes, a name that is no UTF-8 included.
    const auto folder = [](const QString& typed, const std::string& offered) {
        // Example: an offered "/opt/tacticon" left as shown returns the offered string itself;
        // edited to "/opt/tt" it returns ToPath of the typed text.
        return typed == FromPath(offered) ? offered : ToPath(typed);
    };
#ifdef _WIN32
    MakeUserProgramsFolder();
#endif
    DialogSetupSink sink(m_prompts, this, m_progressBar);
    SetupInstaller installer(sink, m_settings);
    // The result is stored even on failure; the window still ends with OK below, and RunSetup
    // reads failed to choose the message.
    m_result = installer.Install(sourceDir,
                                 SetupFolders{folder(m_installDir, m_defaults.installDir),
                                              folder(m_workDir, m_defaults.workDir),
                                              folder(m_gameDir, m_defaults.gameDir)},
                                 files);
#ifdef _WIN32
    // The Windows finishing steps run only after an unfailed installation, and their problems do
    // not change m_result.
    if (!m_result.failed) {
        std::vector<std::string> problems;
        FinishWindowsInstall(SetupFolders{folder(m_installDir, m_defaults.installDir),
                                          folder(m_workDir, m_defaults.workDir),
                                          folder(m_gameDir, m_defaults.gameDir)},
                             dirDlg.m_desktopShortcut, problems);
        for (const std::string& problem : problems) {
            m_prompts.ShowMessage(this, FromUtf8(problem));
        }
    }
#endif
    // Accepts whatever the installation's outcome, so Result() is meaningful to the caller from
    // here on.
    accept();
}

void SetupDialog::OnAbout() {
    // Modal through the prompts, like every other dialog this window opens.
    SetupAboutDialog about(this);
    m_prompts.ExecDialog(about);
}

} // namespace tacticon
