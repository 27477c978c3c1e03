#pragma once

#include "core/shell/Settings.h"

#include <string>

namespace tacticon {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The settings' section and keys; Setup writes the same names (SetupInstaller.cpp).
inline constexpr const char* kSettingSection = "Setting";
inline constexpr const char* kSettingWork = "Work";
inline constexpr const char* kSettingGameDir = "RA_dir";
inline constexpr const char* kSettingGameExe = "Game";

// "\rules.ini" on Windows, "/rules.ini" elsewhere: the name every candidate ends with.
std::string RulesName();

// The game's default folder and program: the Westwood folder of drive C:, which outside Windows
// is the C: drive of Wine ($WINEPREFIX, else ~/.wine, then drive_c).
std::string DefaultGameDir();
std::string DefaultGameExe();

// The work folder offered at a first start, when none is stored: outside Windows
// $HOME/Tacticon/Files, where the installer puts it too; on Windows the empty text (the start
// folder, the installation's own, stays the work folder).
std::string FirstStartWorkDir();

// Where File > New puts a fresh rules file in `folder`: "rules-new.ini", or when a file of that
// name is there "rules-new-2.ini", "rules-new-3.ini" and so on, the first name not taken; never
// the name of a file that exists.
std::string NewRulesPath(const std::string& folder);

// The paths the editor works with: the rules file it edits, and the game's folder, the game's
// program and the work folder as the settings "RA_dir", "Game" and "Work" hold them. The start-up
// search fills them, Program Location edits the last three, and the main window keeps them.
struct GamePaths {
    std::string m_rulesPath; // the rules file being edited
    std::string m_gameDir;   // "RA_dir"
    std::string m_gameExe;   // "Game"
    std::string m_workDir;   // "Work"

    // The game's own rules file: m_gameDir and RulesName().
    std::string GameRulesPath() const { return m_gameDir + RulesName(); }

    friend bool operator==(const GamePaths&, const GamePaths&) = default;
};

// The three settings, each with its default when unset: "Work" (default `startFolder`), "RA_dir"
// and "Game" (DefaultGameDir, DefaultGameExe). The rules file stays empty.
GamePaths ReadGamePaths(const Settings& settings, const std::string& startFolder);

} // namespace tacticon
