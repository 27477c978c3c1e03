#pragma once

#include "setup/SetupInstaller.h"

#include <iosfwd>
#include <string>

namespace tacticon {

// The installation without a window, for scripts and tests: the same steps as the "Yes" of the
// window with the folders given, each failure message printed on err as a line, the final
// message on out when the setup completed and on err when it failed. Returns the exit status:
// 0 complete, 1 failed.
// On Windows a complete installation then gets its shortcuts (the desktop's only with
// `desktopShortcut`) and its uninstaller (FinishWindowsInstall).
int RunSetupHeadless(const std::string& sourceDir, const SetupFolders& folders,
                     SetupSettingsWriter& settings, std::ostream& out, std::ostream& err,
                     bool desktopShortcut = true);

// Whether Setup's window has somewhere to go. On Windows and macOS there always is; elsewhere it
// needs an X display, a Wayland display or a Qt platform named in QT_QPA_PLATFORM (each given as
// the variable's value, null when it is not set).
bool HasDisplay(const char* display, const char* waylandDisplay, const char* qtPlatform);

// The one line Setup prints, before it builds any window, when there is no display and no --yes.
// The program then ends with kNoDisplayExitCode.
std::string NoDisplayMessage(const std::string& programName);
inline constexpr int kNoDisplayExitCode = 2;

} // namespace tacticon
