#pragma once

#include "setup/SetupFolders.h"

#include <QApplication>

namespace tacticon {

class SetupPrompts;
class SetupSettingsWriter;

// The application object: runs SetupDialog once and ends with one final message, "Setup Complete"
// when the window ended with OK and every file and the settings went in, otherwise "Setup
// Failed".
class SetupApplication : public QApplication {
    Q_OBJECT
public:
    SetupApplication(int& argc, char** argv);

    // Returns the exit status: 0 complete, 1 failed or cancelled.
    int InitInstance(SetupPrompts& prompts, SetupSettingsWriter& settings,
                     const SetupFolders& defaults);

    // The work of InitInstance, apart from the application object so tests can run it.
    static int RunSetup(SetupPrompts& prompts, SetupSettingsWriter& settings,
                        const SetupFolders& defaults);
};

} // namespace tacticon
