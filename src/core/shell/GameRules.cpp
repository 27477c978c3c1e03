#include "core/shell/GameRules.h"

#include "core/rulesfile/AtomicFile.h"
#include "core/shell/GamePaths.h"
#include "core/shell/StartupSearch.h"

#include <filesystem>
#include <system_error>

namespace tacticon {

namespace fs = std::filesystem;

namespace {

// Whether two paths name one file once links and "." and ".." are resolved; false when either
// does not exist.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code errorA;
    std::error_code errorB;
    const fs::path canonicalA = fs::canonical(a, errorA);
    const fs::path canonicalB = fs::canonical(b, errorB);
    return !errorA && !errorB && canonicalA == canonicalB;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

} // namespace

RulesCopyResult CopyRulesFile(const std::string& source, const std::string& target) {
    if (SameFile(source, target))
        return {RulesCopy::AlreadyThere, target, 0};
    std::string bytes;
    if (ReadWholeFile(source, bytes) != 0)
        return {RulesCopy::SourceUnreadable, source, 0};
    if (const int error = ReplaceFile(target, bytes); error != 0)
        return {RulesCopy::TargetUnwritable, target, error};
    return {RulesCopy::Copied, target, 0};
}

RulesCopyResult InstallRulesForGame(const std::string& source, const std::string& gameFolder) {
    std::error_code error;
    if (!fs::is_directory(gameFolder, error))
        return {RulesCopy::NoGameFolder, gameFolder, 0};

    std::string target = gameFolder + RulesName();
    if (!Exists(target)) {
        if (std::string other = FindIgnoringCase(target); !other.empty())
            target = std::move(other);
    }
    const bool targetExists = Exists(target);
    if (targetExists && SameFile(source, target))
        return {RulesCopy::AlreadyThere, target, 0};

    const std::string backup = target + ".bak";
    if (targetExists) {
        const bool kept = Exists(backup) ? fs::is_regular_file(backup, error)
                                         : fs::copy_file(target, backup, error);
        if (!kept)
            return {RulesCopy::BackupFailed, backup, 0};
    }
    return CopyRulesFile(source, target);
}

} // namespace tacticon
