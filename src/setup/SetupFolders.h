#pragma once

#include <string>

namespace tacticon {

// The labels of the three folders in the directories dialog, which also name them in messages.
inline constexpr const char* kInstallDirLabel = "Install Program To:";
inline constexpr const char* kWorkDirLabel = "Work Directory:";
inline constexpr const char* kGameDirLabel = "Red Alert Game Directory:";

// The three folders the user chose, as typed.
struct SetupFolders {
    std::string strInstallDir;
    std::string strWorkDir;
    std::string strGameDir;
};

// The folder Setup runs from, as the source of the compressed files: the current folder with one
// trailing separator removed, so a root folder gives names with a single separator.
std::string SetupSourceFolder(const std::string& currentDir);

// The current folder, as the system names it (a name that is no UTF-8 included).
std::string SetupCurrentFolder();

// The folders offered at first. On Windows "C:\Program Files\Tacticon", that followed by
// "\Files", and "C:\Westwood\Red Alert". Elsewhere home + "/Tacticon", that followed by "/Files",
// and the game's folder inside the Wine C: drive of winePrefix (home + "/.wine" when empty):
// "drive_c/Westwood/Red Alert".
SetupFolders DefaultSetupFolders(const std::string& home, const std::string& winePrefix);

// DefaultSetupFolders for this user, from $HOME and $WINEPREFIX.
SetupFolders DefaultSetupFoldersForUser();

} // namespace tacticon
