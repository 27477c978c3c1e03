/*
 * Runs the setup window once and turns how it ended into one final message and an exit status;
 * InitInstance only forwards to RunSetup, which needs no application object.
 */
#include "setup/SetupApplication.h"

#include "setup/SetupDialog.h"
#include "setup/SetupPrompts.h"
#include "ui/NativeLook.h"
#include "ui/TextBridge.h"

namespace tacticon {

SetupApplication::SetupApplication(int& argc, char** argv) : QApplication(argc, argv) {
    UseNativeLook(*this);
}

int SetupApplication::InitInstance(SetupPrompts& prompts, SetupSettingsWriter& settings,
                                   const SetupFolders& defaults) {
    return RunSetup(prompts, settings, defaults);
}

int SetupApplication::RunSetup(SetupPrompts& prompts, SetupSettingsWriter& settings,
                               const SetupFolders& defaults) {
    SetupDialog dlg(prompts, settings, defaults);
    const bool bAccepted = prompts.ExecDialog(dlg) == QDialog::Accepted;
    // Both must hold for status 0: a window accepted but with failed set still shows
    // FinalMessage's text and returns 1, and a cancelled window returns 1 with kSetupFailed.
    const bool bComplete = bAccepted && !dlg.Result().failed;
    // No parent window, since the setup dialog's run has already ended.
    prompts.ShowMessage(nullptr,
                        bAccepted ? FromUtf8(dlg.Result().FinalMessage()) : QString(kSetupFailed));
    return bComplete ? 0 : 1;
}

} // namespace tacticon
