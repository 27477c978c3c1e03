/*
 * Carries out the Program Location dialog's steps on its paths, and the file-system side of
 * confirming a work folder. ConfirmWorkFolder goes through the WorkFolderSystem interface: it
 * first tries to enter the folder, then creates it or only tests whether it could be created.
 * LocalWorkFolderSystem does these with std::filesystem and reports each failure as false rather
 * than throwing. Browsed or typed programs move the game folder through GameFolderOfProgram. The
 * fresh-rules offer sets a work folder and writes the factory rules file into it.
 */
#include "core/shell/ProgramLocation.h"

#include "core/editor/FactoryRules.h"
#include "core/shell/PathRules.h"
#include "core/shell/Settings.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tacticon {

namespace fs = std::filesystem;

bool LocalWorkFolderSystem::SetCurrentFolder(const std::string& path) {
    if (path.empty())
        return false;
    std::error_code error;
    fs::current_path(path, error);
    return !error;
}

bool LocalWorkFolderSystem::CreateFolder(const std::string& path) {
    if (path.empty())
        return false;
    std::error_code error;
    // create_directory gives false for a folder that already exists, so an existing folder is not
    // reported as created.
    const bool created = fs::create_directory(path, error);
    return created && !error;
}

bool LocalWorkFolderSystem::CanCreateFolder(const std::string& path) {
    if (path.empty())
        return false;
    std::error_code error;
    fs::path folder = fs::path(path).lexically_normal();
    if (!folder.has_filename())
        folder = folder.parent_path(); // "/games/ra/" names the folder "ra"
    // symlink_status also sees a dangling link as something there, which create_directory could
    // not replace.
    if (fs::exists(fs::symlink_status(folder, error)))
        return false;
    const fs::path parent = folder.parent_path();
    // A bare name has an empty parent, so the current folder stands in as its parent.
    return fs::is_directory(parent.empty() ? fs::path(".") : parent, error);
}

WorkFolderResult ProgramLocation::ConfirmWorkFolder(WorkFolderSystem& folders,
                                                    bool mayCreate) const {
    if (m_workDir.empty())
        return WorkFolderResult::Invalid;
    // Tested before SetCurrentFolder, so a relative path is never entered or created.
    if (!fs::path(m_workDir).is_absolute())
        return WorkFolderResult::NotFullPath;
    if (folders.SetCurrentFolder(m_workDir))
        return WorkFolderResult::MadeCurrent;
    if (!mayCreate)
        return folders.CanCreateFolder(m_workDir) ? WorkFolderResult::Missing
                                                  : WorkFolderResult::Invalid;
    if (folders.CreateFolder(m_workDir))
        return WorkFolderResult::Created;
    return WorkFolderResult::Invalid;
}

void ProgramLocation::TakeBrowsedProgram(const std::string& programPath) {
    m_gameDir = GameFolderOfProgram(programPath);
    m_gameExe = programPath;
}

void ProgramLocation::TakeTypedProgram(const std::string& programPath) {
    m_gameExe = programPath;
    // The field holds a command line: the folder is the program's, not its arguments'.
    const std::string program = SplitGameCommand(programPath).program;
    // Only a program written with a separator moves the game folder: "RA95.EXE -nocd" gives the
    // program "RA95.EXE", which has none, so the game folder stays.
    for (const char c : program) {
        if (IsPathSeparator(c, kNativePathStyle)) {
            m_gameDir = GameFolderOfProgram(program);
            return;
        }
    }
}

void ProgramLocation::Save(Settings& settings) const {
    settings.Write(kSettingSection, kSettingGameDir, m_gameDir);
    settings.Write(kSettingSection, kSettingGameExe, m_gameExe);
    settings.Write(kSettingSection, kSettingWork, m_workDir);
}

void ProgramLocation::OfferFreshRules(const Settings& settings) {
    m_offerFreshRules = true;
    const std::string firstStart = FirstStartWorkDir();
    // The first-start folder replaces m_workDir only when "Work" reads empty (absent or blank); a
    // stored work folder is kept.
    if (!firstStart.empty() && settings.Read(kSettingSection, kSettingWork, "").empty())
        m_workDir = firstStart;
}

std::string ProgramLocation::FreshRulesPath() const {
    // The same expression the start-up search uses for its work-folder candidate, so a file
    // written here is the one the next search tries second.
    return m_workDir + RulesName();
}

int ProgramLocation::CreateFreshRules() const {
    if (m_workDir.empty())
        return EINVAL;
    std::error_code error;
    // Also makes missing parents; a folder that already exists is no error.
    fs::create_directories(m_workDir, error);
    if (error)
        return error.value();
    const std::string path = FreshRulesPath();
    // A rules file already there is the user's: it is kept, and the offer counts as done.
    if (fs::exists(path, error))
        return 0;
    return WriteFactoryRules(path);
}

std::string GameFolderOfProgram(const std::string& programPath, PathStyle style) {
    return FolderOfPath(programPath, style);
}

} // namespace tacticon
