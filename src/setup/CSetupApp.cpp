/*
 * Sets up the Qt application and runs setup as one modal dialog: InitInstance passes straight to
 * RunSetup, which shows CSetupDlg through the prompts object, then shows a final message in every
 * case and turns the outcome into an exit code.
 */
#include "setup/CSetupApp.h"

#include "setup/CSetupDlg.h"
#include "setup/SetupPrompts.h"

#include <QFont>

namespace tacticon {

CSetupApp::CSetupApp(int& argc, char** argv) : QApplication(argc, argv) {
#ifdef _WIN32
    // The look of the system's own programs: its native style and its sans-serif dialog font.
    setStyle("windowsvista");
    QFont font = QApplication::font();
    font.setFamilies({"Segoe UI", "Tahoma", "MS Sans Serif"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    setFont(font);
#endif
}

int CSetupApp::InitInstance(SetupPrompts& prompts, SetupSettingsWriter& settings,
                            const SetupFolders& defaults) {
    return RunSetup(prompts, settings, defaults);
}

int CSetupApp::RunSetup(SetupPrompts& prompts, SetupSettingsWriter& settings,
                        const SetupFolders& defaults) {
    CSetupDlg dlg(prompts, settings, defaults);
    // Exit code 0 only when the dialog was accepted and its result did not fail; a cancelled
    // dialog shows kSetupFailed and gives 1.
    const bool bAccepted = prompts.ExecDialog(dlg) == QDialog::Accepted;
    const bool bComplete = bAccepted && !dlg.Result().bFailed;
    prompts.ShowMessage(nullptr, bAccepted ? QString::fromStdString(dlg.Result().FinalMessage())
                                           : QString(kSetupFailed));
    return bComplete ? 0 : 1;
}

} // namespace tacticon
