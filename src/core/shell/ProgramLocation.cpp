#include "core/shell/ProgramLocation.h"

#include "core/shell/Settings.h"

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

WorkFolderResult ProgramLocation::ConfirmWorkFolder(WorkFolderSystem& folders) const {
    if (folders.SetCurrentFolder(m_strWorkDir))
        return WorkFolderResult::MadeCurrent;
    if (folders.CreateFolder(m_strWorkDir))
        return WorkFolderResult::Created;
    return WorkFolderResult::Invalid;
}

void ProgramLocation::TakeBrowsedProgram(const std::string& programPath) {
    m_strGameDir = GameFolderOfProgram(programPath);
    m_strGameExe = programPath;
}

void ProgramLocation::Save(Settings& settings) const {
    settings.Write(kSettingSection, kSettingGameDir, m_strGameDir);
    settings.Write(kSettingSection, kSettingGameExe, m_strGameExe);
    settings.Write(kSettingSection, kSettingWork, m_strWorkDir);
}

std::string GameFolderOfProgram(const std::string& programPath) {
    const std::string::size_type separator = programPath.rfind('/');
    if (separator == std::string::npos)
        return {};
    return programPath.substr(0, separator);
}

} // namespace tacticon
