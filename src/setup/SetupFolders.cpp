#include "setup/SetupFolders.h"

#include "setup/SetupFiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tacticon {

std::string SetupSourceFolder(const std::string& currentDir) {
    std::string folder = currentDir;
    if (!folder.empty() && (folder.back() == kSetupSeparator || folder.back() == '/')) {
        folder.pop_back();
    }
    return folder;
}

std::string SetupCurrentFolder() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string() : current.string();
}

SetupFolders DefaultSetupFolders(const std::string& home, const std::string& winePrefix) {
    SetupFolders folders;
#ifdef _WIN32
    (void)home;
    (void)winePrefix;
    folders.strInstallDir = "C:\\Program Files\\Tacticon";
    folders.strGameDir = "C:\\Westwood\\Red Alert";
#else
    folders.strInstallDir = home + "/Tacticon";
    const std::string prefix = winePrefix.empty() ? home + "/.wine" : winePrefix;
    folders.strGameDir = prefix + "/drive_c/Westwood/Red Alert";
#endif
    folders.strWorkDir = folders.strInstallDir + kSetupSeparator + "Files";
    return folders;
}

SetupFolders DefaultSetupFoldersForUser() {
    const char* home = std::getenv("HOME");
    const char* winePrefix = std::getenv("WINEPREFIX");
    return DefaultSetupFolders(home != nullptr ? home : "",
                               winePrefix != nullptr ? winePrefix : "");
}

} // namespace tacticon
