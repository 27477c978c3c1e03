/*
 * Checks the chosen folders and the source, expands each compressed pair into the install or work
 * folder, and records the folders in the editor's settings. Install keeps a fixed order:
 * CheckFolders, then MissingDistributionMessage, LzRemoveDebris, creating both folders,
 * InstallPair per pair, and finally the settings write. The first two steps stop the run before
 * anything on disk changes. Every failure goes through the SetupSink given at construction.
 * SetupResult gathers the failed flag, the count of installed pairs and where an existing rules
 * file was kept.
 */
#include "setup/SetupInstaller.h"

#include "core/Text.h"
#include "setup/LzFile.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

namespace tacticon {

namespace {

// Adds kSetupSeparator without looking for a separator already at the end of folder.
std::string Join(const std::string& folder, const std::string& name) {
    return folder + kSetupSeparator + name;
}

// The user's rules file in the install folder, if any: the game ships it as RULES.INI, so any
// letter case counts. Empty when there is none.
std::string FindExistingRules(const std::string& installDir) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The exact name is tried first, so the usual case needs no folder scan. The scan then finds a
    // name that differs only in letter case.
    const std::string exact = Join(installDir, kRulesFileName);
    if (fs::is_regular_file(exact, error)) {
        return exact;
    }
    fs::directory_iterator it(installDir, error);
    // increment(error) is used instead of ++, so an unreadable entry ends the scan without an
    // exception. A missing folder leaves error set and skips the loop.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (EqualsNoCase(name, kRulesFileName) && it->is_regular_file(error)) {
            return Join(installDir, name);
        }
    }
    return std::string();
}

bool IsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The folders below the root that belong to the system as a whole, beside the root's own.
#ifdef _WIN32
constexpr const char* kSystemSubfolders[] = {
    "windows", "windows/system32", "program files", "program files (x86)", "programdata", "users"};
#else
// These are compared with the folder's lower-cased parts joined by '/', so only these exact depths
// count: "/usr/local/bin" matches, "/usr/local/bin/x" does not.
constexpr const char* kSystemSubfolders[] = {
    "usr/bin",        "usr/sbin",      "usr/lib",         "usr/lib32", "usr/lib64", "usr/libexec",
    "usr/include",    "usr/share",     "usr/src",         "usr/local", "usr/games", "usr/local/bin",
    "usr/local/sbin", "usr/local/lib", "usr/local/share", "var/lib",   "var/log"};
#endif

} // namespace

bool IsSystemFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    // weakly_canonical resolves links, "." and ".." for the part that exists. If it fails, the
    // lexical form is used, so a path that cannot be resolved is still judged.
    fs::path path = fs::weakly_canonical(fs::path(folder), error);
    if (error) {
        path = fs::path(folder).lexically_normal();
    }
    // The folder's parts below the root, without an empty last one ("/usr/" is "/usr").
    std::vector<std::string> parts;
    for (const fs::path& part : path.relative_path()) {
        if (!part.empty() && part != ".") {
            parts.push_back(ToLowerAscii(part.string()));
        }
    }
    // Outside Windows any folder at depth 0 or 1 counts as a system folder: "/" and "/opt" both
    // do, "/home/x" does not. On Windows only a drive's root returns here.
    if (parts.size() <= 1) {
#ifdef _WIN32
        // A drive's root; one folder below it is somebody's own folder unless listed.
        if (parts.empty()) {
            return true;
        }
#else
        return true; // the root, or one of its folders (/usr, /home, /etc, /tmp, ...)
#endif
    }
    std::string joined;
    for (const std::string& part : parts) {
        joined += (joined.empty() ? "" : "/") + part;
    }
    // For example, "/usr/share/" gives the parts usr and share, joined as "usr/share", which is
    // listed.
    return std::find(std::begin(kSystemSubfolders), std::end(kSystemSubfolders), joined) !=
           std::end(kSystemSubfolders);
}

std::string MissingDistributionMessage(const std::string& sourceDir,
                                       const std::vector<SetupFilePair>& files) {
    std::string names;
    // Returns empty as soon as any one compressed file is found; the names are built only for the
    // message. Three files A, B and C give "A, B and C".
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (IsFile(Join(sourceDir, files[i].compressed))) {
            return std::string();
        }
        names += (i == 0 ? "" : i + 1 == files.size() ? " and " : ", ") + files[i].compressed;
    }
    // With an empty list the loop never runs, so this message is returned with no file names.
    return kNoDistributionFiles + sourceDir + ": run Setup from the folder that holds " + names;
}

std::vector<SetupSetting> SetupSettingValues(const SetupFolders& folders) {
    return {
        {"RA_dir", folders.gameDir},
        {"Game", Join(folders.gameDir, "RA95.exe")},
        {"Work", folders.workDir},
    };
}

std::string SetupResult::FinalMessage() const {
    // keptRules alone decides whether the extra lines appear. newRules adds its line only when the
    // shipped file was also written.
    std::string text = failed ? kSetupFailed : kSetupComplete;
    if (!keptRules.empty()) {
        text += "\n\nThe rules file already installed was kept: " + keptRules;
        if (!newRules.empty()) {
            text += "\nThe new one is beside it: " + newRules;
        }
    }
    return text;
}

SetupInstaller::SetupInstaller(SetupSink& sink, SetupSettingsWriter& settings)
    : m_sink(sink), m_settings(settings) {}

bool SetupInstaller::CheckFolders(const SetupFolders& folders) {
    bool full = true;
    // The third element marks the folders that receive files. The game folder only has to be a
    // full path, so a system folder is accepted there.
    for (const auto& [label, folder, bTarget] :
         {std::tuple{kInstallDirLabel, &folders.installDir, true},
          std::tuple{kWorkDirLabel, &folders.workDir, true},
          std::tuple{kGameDirLabel, &folders.gameDir, false}}) {
        // An empty folder gets the same message as a relative one. No folder stops the loop, so
        // every problem shows in one run.
        if (folder->empty() || !std::filesystem::path(*folder).is_absolute()) {
            m_sink.ShowMessage(std::string(label) + " \"" + *folder + "\"" + kNotAFullFolderPath);
            full = false;
        } else if (bTarget && IsSystemFolder(*folder)) {
            m_sink.ShowMessage(std::string(label) + " \"" + *folder + "\"" + kSystemFolder);
            full = false;
        }
    }
    return full;
}

SetupResult SetupInstaller::Install(const std::string& sourceDir, const SetupFolders& folders,
                                    const std::vector<SetupFilePair>& files) {
    SetupResult result;
    if (!CheckFolders(folders)) {
        result.failed = true;
        return result;
    }
    if (const std::string missing = MissingDistributionMessage(sourceDir, files);
        !missing.empty()) {
        m_sink.ShowMessage(missing);
        result.failed = true;
        return result;
    }
    // Only the install folder's files go on the debris list, together with the side name the
    // shipped rules file takes when an existing one is kept.
    std::vector<std::string> names;
    for (const SetupFilePair& pair : files) {
        if (pair.inWorkFolder) {
            continue;
        }
        names.push_back(pair.installed);
        if (pair.installed == kRulesFileName) {
            names.push_back(pair.installed + kNewRulesSuffix);
        }
    }
    LzRemoveDebris(folders.installDir, names);
    // Failures are ignored here. A folder that could not be made shows up later as a create
    // failure in InstallPair.
    std::error_code ignored;
    std::filesystem::create_directory(folders.installDir, ignored);
    std::filesystem::create_directory(folders.workDir, ignored);

    bool allInPlace = true;
    for (const SetupFilePair& pair : files) {
        const std::string sourcePath = Join(sourceDir, pair.compressed);
        const std::string& folder = pair.inWorkFolder ? folders.workDir : folders.installDir;
        std::string destinationPath = Join(folder, pair.installed);
        std::string keptRules;
        // An existing rules file in the target folder, in any letter case, is not overwritten: the
        // new file gets kNewRulesSuffix and the result records both paths.
        if (pair.installed == kRulesFileName) {
            keptRules = FindExistingRules(folder);
            if (!keptRules.empty()) {
                destinationPath += kNewRulesSuffix;
                result.keptRules = keptRules;
            }
        }
        if (InstallPair(sourcePath, destinationPath, pair.executable)) {
            ++result.installedCount;
            if (!keptRules.empty()) {
                result.newRules = destinationPath;
            }
        } else {
            result.failed = true;
            // A file from an earlier installation (or the user's own rules file) still serves.
            if (keptRules.empty() && !IsFile(Join(folder, pair.installed))) {
                allInPlace = false;
            }
        }
    }

    // The settings are skipped whenever a file is missing, and are still written on a failed run
    // when every file is in place.
    if (allInPlace && !m_settings.Write(SetupSettingValues(folders))) {
        m_sink.ShowMessage(kUnableToWriteSettings + m_settings.Location());
        result.failed = true;
    }
    return result;
}

bool SetupInstaller::InstallPair(const std::string& sourcePath, const std::string& destinationPath,
                                 bool executable) {
    bool notRegular = false;
    // LzOpenFile sets notRegular, which picks the message. The second open reuses the same flag.
    LzHandle source = LzOpenFile(sourcePath, LzMode::Read, &notRegular);
    if (!source) {
        m_sink.ShowMessage((notRegular ? kNotARegularFile : kUnableToOpenFile) + sourcePath);
        return false;
    }
    LzHandle destination = LzOpenFile(destinationPath, LzMode::Create, &notRegular);
    if (!destination) {
        // After the source has opened, each early exit closes it.
        LzClose(std::move(source));
        m_sink.ShowMessage((notRegular ? kNotARegularFile : kUnableToCreateFile) + destinationPath);
        return false;
    }
    destination->SetExecutable(executable);
    // LzInit has to succeed on the destination before LzCopy runs.
    if (!LzInit(*destination)) {
        m_sink.ShowMessage(kUnableToInitFile + destinationPath);
        LzClose(std::move(source));
        LzClose(std::move(destination));
        return false;
    }
    bool isInstalled = LzCopy(*source, *destination) == LzStatus::Ok;
    if (!isInstalled) {
        m_sink.ShowMessage(kUnableToSetupFile + sourcePath);
    }
    // Progress steps once per pair that got past opening and initializing, whether or not the copy
    // succeeded.
    m_sink.StepProgress();
    LzClose(std::move(source));
    // Only the destination's close result counts; the source's is ignored.
    if (!LzClose(std::move(destination))) {
        // The expansion was whole but could not be put in place (a full disk at the flush, a
        // folder in the way of the name).
        m_sink.ShowMessage(kUnableToCreateFile + destinationPath);
        isInstalled = false;
    }
    return isInstalled;
}

} // namespace tacticon
