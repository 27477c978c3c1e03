/*
 * Works out where Setup reads the distribution from and which three folders it offers at first.
 * SetupDistributionFolder uses the running executable's folder on Windows and otherwise falls back
 * to the current folder; both results are trimmed by SetupSourceFolder. DefaultSetupFoldersForUser
 * reads the environment, and on Windows also the shell's documents folder. It then passes plain
 * strings to DefaultSetupFolders or DefaultWindowsSetupFolders, which only build paths and never
 * touch the disk.
 */
#include "setup/SetupFolders.h"

#include "setup/SetupFiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

// After windows.h: the shell's header needs its types.
#include <shlobj.h>
#endif

namespace tacticon {

std::string SetupSourceFolder(const std::string& currentDir) {
    std::string folder = currentDir;
    // Only one trailing separator is removed, so "/a//" becomes "/a/". An empty string stays
    // empty.
    if (!folder.empty() && (folder.back() == kSetupSeparator || folder.back() == '/')) {
        folder.pop_back();
    }
    return folder;
}

std::string SetupCurrentFolder() {
    std::error_code error;
    // The error_code overload keeps an unreadable current folder from throwing. The caller gets an
    // empty string, which SetupSourceFolder passes on unchanged.
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string() : current.string();
}

std::string SetupDistributionFolder() {
#ifdef _WIN32
    char path[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    // The buffer holds MAX_PATH + 1 zeroed bytes but the call is offered only MAX_PATH. A length
    // equal to MAX_PATH is taken as a cut-off name and rejected, so the current folder is used
    // instead.
    if (length > 0 && length < MAX_PATH) {
        std::string folder(path, length);
        // The cut falls after the last backslash or slash and keeps that separator, so
        // "C:\Games\Setup.exe" gives "C:\Games\" and then "C:\Games".
        const std::string::size_type separator = folder.find_last_of("\\/");
        if (separator != std::string::npos) {
            // "C:\Setup.exe" gives "C:\", whose trailing separator goes as any other's.
            return SetupSourceFolder(folder.substr(0, separator + 1));
        }
    }
#endif
    // Reached on other systems, and on Windows when the module name could not be read whole or
    // holds no separator.
    return SetupSourceFolder(SetupCurrentFolder());
}

SetupFolders DefaultSetupFolders(const std::string& home, const std::string& winePrefix) {
    SetupFolders folders;
#ifdef _WIN32
    (void)home;
    (void)winePrefix;
    folders.installDir = "C:\\Program Files\\Tacticon";
    folders.gameDir = "C:\\Westwood\\Red Alert";
#else
    folders.installDir = home + "/Tacticon";
    // An empty WINEPREFIX means the default prefix in the home folder. An empty home gives
    // "/Tacticon" and "/.wine/drive_c/...".
    const std::string prefix = winePrefix.empty() ? home + "/.wine" : winePrefix;
    folders.gameDir = prefix + "/drive_c/Westwood/Red Alert";
#endif
    // In this function the work folder always sits below the install folder and is joined with
    // kSetupSeparator.
    folders.workDir = folders.installDir + kSetupSeparator + "Files";
    return folders;
}

SetupFolders DefaultWindowsSetupFolders(const std::string& localAppData,
                                        const std::string& documents) {
    // Every trailing separator is stripped, not just one, before a backslash is added: "D:\Data\\"
    // with "Tacticon" gives "D:\Data\Tacticon".
    const auto below = [](std::string folder, const std::string& name) {
        while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
            folder.pop_back();
        }
        return folder + '\\' + name;
    };
    SetupFolders folders;
    folders.installDir = localAppData.empty() ? "C:\\Program Files\\Tacticon"
                                              : below(localAppData, "Programs\\Tacticon");
    // The install folder is computed first because the work folder is built from it when documents
    // is empty.
    folders.workDir =
        documents.empty() ? below(folders.installDir, "Files") : below(documents, "Tacticon");
    folders.gameDir = "C:\\Westwood\\Red Alert";
    return folders;
}

SetupFolders DefaultSetupFoldersForUser() {
#ifdef _WIN32
    char documents[MAX_PATH + 1] = {};
    // If the shell call fails, an empty string is passed instead of the buffer, which selects the
    // install-folder fallback for the work folder.
    const bool bDocuments =
        SUCCEEDED(::SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, 0, documents));
    const char* localAppData = std::getenv("LOCALAPPDATA");
    return DefaultWindowsSetupFolders(localAppData != nullptr ? localAppData : "",
                                      bDocuments ? documents : "");
#else
    const char* home = std::getenv("HOME");
    const char* winePrefix = std::getenv("WINEPREFIX");
    return DefaultSetupFolders(home != nullptr ? home : "",
                               winePrefix != nullptr ? winePrefix : "");
#endif
}

} // namespace tacticon
