/*
 * Finds the rules file at start-up and builds the real platform hooks the search uses.
 * FindRulesFile loops over passes: each rereads the game paths, then tries the command-line path
 * or the three folder candidates through the SearchPlatform hooks, and returns on the first
 * accepted file. Otherwise it shows a message and runs Program Location, whose saved edits the
 * next pass picks up. This repeats until a file is found or the dialog is cancelled.
 * RealSearchPlatform fills exists, findIgnoringCase and refusal from the file system and takes
 * both dialogs from the caller.
 */
#include "core/shell/StartupSearch.h"

#include "core/Text.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/OpenCheck.h"
#include "core/shell/PathRules.h"

#include <filesystem>
#include <system_error>

namespace tacticon {

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
    std::string joined;
    // Each argument is prefixed by a blank and the result trimmed: {"a.ini"} gives "a.ini" and {}
    // gives "". No quotes are added back, so an argument holding blanks returns unquoted.
    for (const std::string& argument : arguments)
        joined += " " + argument;
    return std::string(TrimBlanks(joined));
}

std::string StartFolder(std::string currentFolder) {
    // Only one separator is removed: "/" becomes "", so the start-folder candidate is then
    // RulesName() alone.
    if (!currentFolder.empty() && IsPathSeparator(currentFolder.back(), kNativePathStyle))
        currentFolder.pop_back();
    return currentFolder;
}

std::string FindIgnoringCase(const std::string& path) {
    namespace fs = std::filesystem;
    // "\" and "/" alike on Windows.
    const auto slash = path.find_last_of(kNativePathStyle == PathStyle::Windows ? "\\/" : "/");
    // A bare name is looked for in ".", and the returned path then starts with "." and the
    // separator.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string wanted =
        ToLowerAscii(path.substr(slash == std::string::npos ? 0 : slash + 1));
    std::error_code ec;
    // "/RULES.INI" has its separator at 0, so its folder is "" and the root is listed; the match
    // is returned as the separator followed by the name.
    for (fs::directory_iterator it(folder.empty() ? std::string(1, kPathSeparator) : folder, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        // When names differ only in case, the first in directory order wins.
        if (ToLowerAscii(it->path().filename().string()) == wanted)
            return folder + std::string(1, kPathSeparator) + it->path().filename().string();
    }
    return {};
}

SearchPlatform RealSearchPlatform(std::function<void(const std::string&)> showMessage,
                                  std::function<bool()> programLocation) {
    SearchPlatform platform;
    platform.exists = [](const std::string& path) {
        std::error_code ec;
        if (path.empty() || std::filesystem::exists(std::filesystem::path(path), ec))
            return !path.empty();
        // An entry that is there but cannot be looked at (a loop of links, a folder without
        // permission) counts as there: its refusal says why it cannot be opened.
        return ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory;
    };
    platform.findIgnoringCase = FindIgnoringCase;
    platform.refusal = [](const std::string& path) {
        std::string refusal = FileRefusalText(CheckRegularFile(path), path);
        // An entry that passes as a regular file is then tried for opening; only an Unreadable
        // verdict refuses it.
        if (refusal.empty()) {
            if (const OpenCheck check = CheckFileForOpening(path);
                check.verdict == OpenVerdict::Unreadable)
                refusal = UnreadableFileText(path, check.error);
        }
        return refusal;
    };
    platform.showMessage = std::move(showMessage);
    platform.programLocation = std::move(programLocation);
    return platform;
}

std::string FirstStartWelcome(const std::string& gameFolder) {
    return "Welcome to Tacticon.\nNo rules file was found in this folder, nor in the game's "
           "folder " +
           gameFolder +
           ".\nNext, Program Location asks where the game is and where to work: with OK, Tacticon "
           "writes the game's factory rules file into the work folder and opens it.";
}

SearchResult FindRulesFile(const std::string& commandLinePath, const std::string& startFolder,
                           const Settings& settings, const SearchPlatform& platform) {
    SearchResult result;
    // Off Windows, a candidate missing as written is looked up without regard to case, so
    // "rules.ini" can find "RULES.INI".
    const auto existing = [&](const std::string& candidate) -> std::string {
        if (platform.exists(candidate))
            return candidate;
#ifndef _WIN32
        if (platform.findIgnoringCase)
            return platform.findIgnoringCase(candidate);
#endif
        return {};
    };
    // A first start: neither a work folder nor a game folder stored yet, and no file named.
    const auto stored = [&settings](const char* key) {
        // Comparing against the fallback tells an absent key from a stored empty one: an empty
        // "Work" still counts as stored, so it is no first start.
        return settings.Read(kSettingSection, key, "\x01") != "\x01";
    };
    bool welcome = commandLinePath.empty() && !stored(kSettingWork) && !stored(kSettingGameDir);
    for (;;) {
        // Reread on each pass, so the paths Program Location saved are the ones tried next.
        result.paths = ReadGamePaths(settings, startFolder);
        const std::string gameRulesPath = result.paths.GameRulesPath();

        const auto refusal = [&](const std::string& path) {
            return platform.refusal ? platform.refusal(path) : std::string();
        };
        std::string message;
        if (!commandLinePath.empty()) {
            // A named file is the only candidate: when it is missing or refused, the folders are
            // not searched.
            if (platform.exists(commandLinePath)) {
                message = refusal(commandLinePath);
                if (message.empty()) {
                    result.found = true;
                    result.paths.m_rulesPath = commandLinePath;
                    return result;
                }
            }
            if (message.empty())
                message = "Failed To Load - " + commandLinePath;
        } else {
            for (const std::string& candidate :
                 {startFolder + RulesName(), result.paths.m_workDir + RulesName(), gameRulesPath}) {
                const std::string found = existing(candidate);
                if (found.empty())
                    continue;
                std::string refused = refusal(found);
                if (refused.empty()) {
                    result.found = true;
                    result.paths.m_rulesPath = found;
                    return result;
                }
                // Only the game folder's refusal is shown. A refused start or work folder
                // candidate is passed over silently, and a later candidate can still be accepted.
                if (candidate == gameRulesPath)
                    message = std::move(refused); // the one candidate a failure names
            }
            if (message.empty())
                message = "Failed To Load - " + gameRulesPath;
        }
        // The welcome replaces only the plain failure naming the game rules file; a refusal of
        // that file shows as a failure, even on a first start.
        if (welcome && message == "Failed To Load - " + gameRulesPath) {
            message = FirstStartWelcome(result.paths.m_gameDir);
            (platform.showWelcome ? platform.showWelcome : platform.showMessage)(message);
        } else {
            platform.showMessage(message);
        }
        // The welcome appears at most once; passes after Program Location show failures.
        welcome = false;
        // Cancelling returns found false, with the last pass's paths.
        if (!platform.programLocation())
            return result;
    }
}

} // namespace tacticon
