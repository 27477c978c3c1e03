#pragma once

#include <string>

namespace tacticon {

// The labels of the three folders in the directories dialog, which also name them in messages.
inline constexpr const char* kInstallDirLabel = "Install Program To:";
inline constexpr const char* kWorkDirLabel = "Work Directory:";
inline constexpr const char* kGameDirLabel = "Red Alert Game Directory:";

// The three folders the user chose, as typed.
struct SetupFolders {
    std::string installDir;
    std::string workDir;
    std::string gameDir;
};

// The folder Setup runs from, as the source of the compressed files: the current folder with one
// trailing separator removed, so a root folder gives names with a single separator.
std::string SetupSourceFolder(const std::string& currentDir);

// The current folder, as the system names it (a name that is no UTF-8 included).
std::string SetupCurrentFolder();

// Where Setup takes the distribution's files from: on Windows the folder of Setup.exe itself, so
// it installs whether it is started by a double click, from another folder or from a shortcut;
// elsewhere the current folder. One trailing separator removed (SetupSourceFolder).
std::string SetupDistributionFolder();

// The folders offered at first. Elsewhere than on Windows: home + "/Tacticon", that followed by
// "/Files", and the game's folder inside the Wine C: drive of winePrefix (home + "/.wine" when
// empty): "drive_c/Westwood/Red Alert". On Windows DefaultWindowsSetupFolders.
SetupFolders DefaultSetupFolders(const std::string& home, const std::string& winePrefix);

// The Windows defaults, for one user and without administrator rights: the program in
// localAppData + "\Programs\Tacticon", the work folder, with the rules file, in documents +
// "\Tacticon", and "C:\Westwood\Red Alert". Without a local application data folder the
// program goes to "C:\Program Files\Tacticon"; without documents the work folder is the install
// folder followed by "\Files".
SetupFolders DefaultWindowsSetupFolders(const std::string& localAppData,
                                        const std::string& documents);

// DefaultSetupFolders for this user, from $HOME and $WINEPREFIX.
SetupFolders DefaultSetupFoldersForUser();

} // namespace tacticon
