#pragma once

#include "setup/SetupInstaller.h"

namespace tacticon {

// The editor's settings where the editor reads them: QSettings of organisation "Tacticon" and
// application "tacticon" (the installed program's name, not Setup's), section "Setting". On
// Windows that is the per-user registry key Software\Tacticon\tacticon\Setting; elsewhere a file
// in the user's configuration folder. A file of the store that is no regular file (a pipe) is not
// opened: the write fails, and Location names that file.
class QtSetupSettings : public SetupSettingsWriter {
public:
    bool Write(const std::vector<SetupSetting>& values) override;
    std::string Location() const override;
};

} // namespace tacticon
