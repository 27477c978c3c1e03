#pragma once

#include "core/shell/GamePaths.h"
#include "core/shell/Settings.h"

#include <functional>
#include <string>
#include <vector>

namespace tacticon {

// The command line's arguments (program name excluded) joined by single blanks, trimmed.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

// A folder as the start of the search: one trailing separator removed ("C:\" gives "C:").
std::string StartFolder(std::string currentFolder);

// What the search needs of the platform; tests pass their own.
struct SearchPlatform {
    // True when an entry of that name exists (a folder counts).
    std::function<bool(const std::string&)> exists;
    // The path of an existing entry whose name matches `path`'s last part without regard to
    // letter case, or the empty text. Used where names are case-sensitive, since the game ships
    // RULES.INI in capitals.
    std::function<std::string(const std::string&)> findIgnoringCase;
    // The message that refuses an existing entry as the rules file ("Not a regular file - PATH"
    // for a folder, a device or a pipe, AtomicFile.h), or the empty text. May be left empty.
    std::function<std::string(const std::string&)> refusal;
    // Shows a failure message (exclamation, OK only).
    std::function<void(const std::string&)> showMessage;
    // Shows the first start's welcome (information, OK only); showMessage when left empty.
    std::function<void(const std::string&)> showWelcome;
    // Runs the Program Location dialog; false when the user cancels it.
    std::function<bool()> programLocation;
};

// The real platform's findIgnoringCase: a look through the folder of `path`.
std::string FindIgnoringCase(const std::string& path);

SearchPlatform RealSearchPlatform(std::function<void(const std::string&)> showMessage,
                                  std::function<bool()> programLocation);

struct SearchResult {
    bool found = false; // false: the user cancelled Program Location, the program ends
    GamePaths paths;    // the settings of the last pass, and the rules file when found
};

// The search for the rules file at start-up. Each pass reads the three settings, then tests the
// command-line path alone when there is one, else the start folder, the work folder and the game
// folder in that order. An entry that exists but is refused (no regular file) counts as missing.
// When nothing is found it shows "Failed To Load - " and the name (or, when the name shown is a
// refused entry, its refusal), runs Program Location and starts again; a cancelled Program
// Location ends the search unfound. On a first start (no work or game folder stored, no
// command-line path) the first pass that finds nothing shows FirstStartWelcome instead of the
// failure. An entry that exists but cannot be read is refused with the reason ("Unable To Open File
// - PATH: permission denied"). The first start's welcome, naming the game folder looked in.
std::string FirstStartWelcome(const std::string& gameFolder);

SearchResult FindRulesFile(const std::string& commandLinePath, const std::string& startFolder,
                           const Settings& settings, const SearchPlatform& platform);

} // namespace tacticon
