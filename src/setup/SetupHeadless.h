#pragma once

#include "setup/SetupInstaller.h"

#include <iosfwd>

namespace tacticon {

// The installation without a window, for scripts and tests: the same steps as the "Yes" of the
// window with the folders given, each failure message printed on err as a line, the final
// message on out when the setup completed and on err when it failed. Returns the exit status:
// 0 complete, 1 failed.
int RunSetupHeadless(const std::string& sourceDir, const SetupFolders& folders,
                     SetupSettingsWriter& settings, std::ostream& out, std::ostream& err);

} // namespace tacticon
