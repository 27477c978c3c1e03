#pragma once

#include <string>

namespace tacticon {

// The three folders the user chose, as typed.
struct SetupFolders {
    std::string strInstallDir;
    std::string strWorkDir;
    std::string strGameDir;
};

// The folder Setup runs from, as the source of the compressed files: the current folder with one
// trailing separator removed, so a root folder gives names with a single separator.
std::string SetupSourceFolder(const std::string& currentDir);

// The folders offered at first. On Windows "C:\Program Files\Tacticon", that followed by
// "\Files", and "C:\Westwood\Red Alert". Elsewhere home + "/Tacticon", that followed by "/Files",
// and the game's folder inside the Wine C: drive of winePrefix (home + "/.wine" when empty):
// "drive_c/Westwood/Red Alert".
SetupFolders DefaultSetupFolders(const std::string& home, const std::string& winePrefix);

// DefaultSetupFolders for this user, from $HOME and $WINEPREFIX.
SetupFolders DefaultSetupFoldersForUser();

} // namespace tacticon
