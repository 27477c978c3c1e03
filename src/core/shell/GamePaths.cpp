/*
 * Builds the default game and work paths from the platform and the environment, reads the three
 * stored settings with those defaults, and picks an unused name for a fresh rules file. Outside
 * Windows, the defaults come from WINEPREFIX or HOME, with trailing slashes trimmed first so the
 * joins that follow never produce a doubled separator.
 */
#include "core/shell/GamePaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tacticon {

std::string RulesName() {
    return std::string(1, kPathSeparator) + "rules.ini";
}

std::string DefaultGameDir() {
#ifdef _WIN32
    return "C:\\Westwood\\Redalert";
#else
    std::string prefix;
    // WINEPREFIX wins only when it is set and not empty; otherwise HOME plus "/.wine" is used, and
    // an unset HOME gives "/.wine".
    if (const char* wine = std::getenv("WINEPREFIX"); wine != nullptr && *wine != '\0') {
        prefix = wine;
    } else {
        const char* home = std::getenv("HOME");
        prefix = std::string(home != nullptr ? home : "") + "/.wine";
    }
    // Drops trailing slashes but keeps a lone "/": "/opt/wine/" becomes "/opt/wine", so the result
    // is "/opt/wine/drive_c/Westwood/Redalert".
    while (prefix.size() > 1 && prefix.back() == '/')
        prefix.pop_back();
    return prefix + "/drive_c/Westwood/Redalert";
#endif
}

std::string DefaultGameExe() {
    return DefaultGameDir() + std::string(1, kPathSeparator) + "RA95.exe";
}

std::string FirstStartWorkDir() {
#ifdef _WIN32
    return {};
#else
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0')
        return {};
    std::string folder = home;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // A HOME of "/" gives "/Tacticon/Files" rather than "//Tacticon/Files".
    return (folder == "/" ? "" : folder) + "/Tacticon/Files";
#endif
}

GamePaths ReadGamePaths(const Settings& settings, const std::string& startFolder) {
    GamePaths paths;
    paths.m_workDir = settings.Read(kSettingSection, kSettingWork, startFolder);
    paths.m_gameDir = settings.Read(kSettingSection, kSettingGameDir, DefaultGameDir());
    paths.m_gameExe = settings.Read(kSettingSection, kSettingGameExe, DefaultGameExe());
    return paths;
}

std::string NewRulesPath(const std::string& folder) {
    std::string base = folder;
    // A folder that already ends with either separator gets no second one; an empty folder leaves
    // the bare file name.
    if (!base.empty() && base.back() != kPathSeparator && base.back() != '/')
        base += kPathSeparator;
    // Tries "rules-new.ini", then "rules-new-2.ini" and so on, with no upper bound; the loop ends
    // at the first name that exists reports as absent.
    for (int number = 1;; ++number) {
        const std::string path = base + "rules-new" +
                                 (number == 1 ? std::string() : "-" + std::to_string(number)) +
                                 ".ini";
        // A folder that cannot be read gives its first name; writing there fails with its reason.
        std::error_code error;
        if (!std::filesystem::exists(path, error))
            return path;
    }
}

} // namespace tacticon
