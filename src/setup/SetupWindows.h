#pragma once

#include "setup/SetupFolders.h"

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace tacticon {

// What a Windows installation adds beside the files it expands, and how it is taken away again:
// Setup copies itself into the install folder, makes the Start-menu entry and the desktop
// shortcut (shell links, through the Windows shell), writes the list of everything it put in
// place into the install folder (kInstallListName), and registers itself as the uninstaller in
// "Apps and features". "Setup.exe /uninstall" then removes exactly what the list names, the list
// and the registration, and the install folder when nothing else is left in it. The rules file
// in the work folder, the work folder and the editor's settings stay: they are the user's.
// The texts are built on any system (and tested there); the work is done on Windows only.

inline constexpr const char* kInstallListName = "install.lst";
inline constexpr const char* kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tacticon";
inline constexpr const char* kShortcutName = "Tacticon.lnk";

// One value of the uninstall registration: a text, or a number (REG_DWORD) when isNumber is set.
struct UninstallValue {
    std::string name;
    std::string value;
    bool isNumber = false;

    friend bool operator==(const UninstallValue&, const UninstallValue&) = default;
};

// The values of the registration under HKEY_CURRENT_USER\kUninstallKey for an installation in
// installDir: its name, version, publisher and folder, the editor's icon, the command that
// removes it ("installDir\Setup.exe" /uninstall, quoted) and that it can be neither changed nor
// repaired.
std::vector<UninstallValue> UninstallValues(const std::string& installDir,
                                            const std::string& version);

// The list of installed paths as the file holds it: one full path a line, each ended by CR LF.
std::string InstallListText(const std::vector<std::string>& paths);
// The paths of such a text; blank lines are skipped, a missing CR tolerated.
std::vector<std::string> ParseInstallList(const std::string& text);

// What the uninstaller removes of a list: every path except `keep` (the user's rules file,
// compared as Windows compares paths), in the list's order, then the list file itself.
std::vector<std::string> PathsToRemove(const std::vector<std::string>& listed,
                                       const std::string& listPath, const std::string& keep);

// Whether the arguments ask for the removal ("/uninstall" or "--uninstall", any case).
bool WantsUninstall(int argc, char** argv);

#ifdef _WIN32

// Makes the account's own programs folder, %LOCALAPPDATA%\Programs, where Setup installs by
// default: Windows leaves it to the first program installed per user, so a fresh account lacks it,
// and Setup makes only the last level of the folders it is given.
void MakeUserProgramsFolder();

// After a successful expansion: copies Setup beside the editor, makes the shortcuts (a desktop
// shortcut only when `desktopShortcut`), writes the list and registers the uninstaller. Each
// failure is one line in `problems`; none of them undoes the installation.
void FinishWindowsInstall(const SetupFolders& folders, bool desktopShortcut,
                          std::vector<std::string>& problems);

// Removes the installation whose Setup.exe runs now (see above). Run from the install folder it
// first hands over to a copy of itself in the temporary folder, since a running program cannot
// be deleted, and returns at once (the copy waits for it to end; a script waits for the Wine or
// Windows session's processes). `quiet` reports on standard output instead of a message box.
// Returns the exit status.
int RunWindowsUninstall(int argc, char** argv, bool quiet);

#endif

} // namespace tacticon
