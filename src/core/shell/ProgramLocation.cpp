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
    if (fs::exists(fs::symlink_status(folder, error)))
        return false;
    const fs::path parent = folder.parent_path();
    return fs::is_directory(parent.empty() ? fs::path(".") : parent, error);
}

WorkFolderResult ProgramLocation::ConfirmWorkFolder(WorkFolderSystem& folders,
                                                    bool mayCreate) const {
    if (m_strWorkDir.empty())
        return WorkFolderResult::Invalid;
    if (!fs::path(m_strWorkDir).is_absolute())
        return WorkFolderResult::NotFullPath;
    if (folders.SetCurrentFolder(m_strWorkDir))
        return WorkFolderResult::MadeCurrent;
    if (!mayCreate)
        return folders.CanCreateFolder(m_strWorkDir) ? WorkFolderResult::Missing
                                                     : WorkFolderResult::Invalid;
    if (folders.CreateFolder(m_strWorkDir))
        return WorkFolderResult::Created;
    return WorkFolderResult::Invalid;
}

void ProgramLocation::TakeBrowsedProgram(const std::string& programPath) {
    m_strGameDir = GameFolderOfProgram(programPath);
    m_strGameExe = programPath;
}

void ProgramLocation::TakeTypedProgram(const std::string& programPath) {
    m_strGameExe = programPath;
    // The field holds a command line: the folder is the program's, not its arguments'.
    const std::string program = SplitGameCommand(programPath).program;
    for (const char c : program) {
        if (IsPathSeparator(c, kNativePathStyle)) {
            m_strGameDir = GameFolderOfProgram(program);
            return;
        }
    }
}

void ProgramLocation::Save(Settings& settings) const {
    settings.Write(kSettingSection, kSettingGameDir, m_strGameDir);
    settings.Write(kSettingSection, kSettingGameExe, m_strGameExe);
    settings.Write(kSettingSection, kSettingWork, m_strWorkDir);
}

void ProgramLocation::OfferFreshRules(const Settings& settings) {
    m_bOfferFreshRules = true;
    const std::string firstStart = FirstStartWorkDir();
    if (!firstStart.empty() && settings.Read(kSettingSection, kSettingWork, "").empty())
        m_strWorkDir = firstStart;
}

std::string ProgramLocation::FreshRulesPath() const {
    return m_strWorkDir + RulesName();
}

int ProgramLocation::CreateFreshRules() const {
    if (m_strWorkDir.empty())
        return EINVAL;
    std::error_code error;
    fs::create_directories(m_strWorkDir, error);
    if (error)
        return error.value();
    const std::string path = FreshRulesPath();
    if (fs::exists(path, error))
        return 0;
    return WriteFactoryRules(path);
}

std::string GameFolderOfProgram(const std::string& programPath, PathStyle style) {
    return FolderOfPath(programPath, style);
}

} // namespace tacticon
