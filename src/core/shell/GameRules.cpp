#include "core/shell/GameRules.h"

#include "core/rulesfile/AtomicFile.h"
#include "core/shell/GamePaths.h"
#include "core/shell/StartupSearch.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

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

// The game's rules file in `gameFolder`: the name the game reads, or the one on disk that differs
// from it only in letter case.
std::string GameRulesFile(const std::string& gameFolder) {
    std::string target = gameFolder + RulesName();
    if (!Exists(target)) {
        if (std::string other = FindIgnoringCase(target); !other.empty())
            target = std::move(other);
    }
    return target;
}

std::string TwoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// "2026-12-15T10-30".
std::string MinuteText(const BackupStamp& stamp) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d-%02d", stamp.year, stamp.month, stamp.day,
                  stamp.hour, stamp.minute);
    return text;
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The order of a dated backup's name among the others: its minute, then its seconds (none for
// the first backup of the minute), then its number; nullopt for a name that is no dated backup
// of `fileName`.
using BackupOrder = std::tuple<std::string, int, int>;
std::optional<BackupOrder> DatedBackupOrder(const std::string& name, const std::string& fileName) {
    constexpr std::string_view kSuffix = ".bak";
    constexpr std::size_t kMinuteLength = 16; // "2026-12-15T10-30"
    if (name.size() < fileName.size() + 1 + kMinuteLength + kSuffix.size() ||
        name.compare(0, fileName.size(), fileName) != 0 || name[fileName.size()] != '.' ||
        !name.ends_with(kSuffix))
        return std::nullopt;
    const std::string_view stamp = std::string_view(name).substr(
        fileName.size() + 1, name.size() - fileName.size() - 1 - kSuffix.size());
    const std::string_view minute = stamp.substr(0, kMinuteLength);
    static constexpr std::string_view kShape = "0000-00-00T00-00";
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        if ((kShape[i] == '0') != (minute[i] >= '0' && minute[i] <= '9') ||
            (kShape[i] != '0' && minute[i] != kShape[i]))
            return std::nullopt;
    }
    int second = -1;
    int number = 0;
    std::string_view rest = stamp.substr(kMinuteLength);
    if (!rest.empty()) {
        if (rest.size() < 3 || rest[0] != '-' || !AllDigits(rest.substr(1, 2)))
            return std::nullopt;
        second = std::stoi(std::string(rest.substr(1, 2)));
        rest = rest.substr(3);
        if (!rest.empty()) {
            if (rest[0] != '-' || !AllDigits(rest.substr(1)) || rest.size() > 6)
                return std::nullopt;
            number = std::stoi(std::string(rest.substr(1)));
        }
    }
    return BackupOrder{std::string(minute), second, number};
}

// Keeps `bytes`, the game's file before it is replaced, as a dated backup: the minute's name, else
// the second's, else a numbered one; a backup of that name with the same bytes is taken as made.
// Gives the backup's path, or empty when none could be written (`tried`: the last name tried).
std::string KeepBackup(const std::string& target, const BackupStamp& stamp,
                       const std::string& bytes, std::string& tried) {
    const std::string minute = DatedBackupPath(target, stamp);
    const std::string stem = minute.substr(0, minute.size() - 4) + "-" + TwoDigits(stamp.second);
    std::vector<std::string> names{minute, stem + ".bak"};
    for (int n = 2; n <= 9; ++n)
        names.push_back(stem + "-" + std::to_string(n) + ".bak");
    for (const std::string& name : names) {
        tried = name;
        std::error_code error;
        if (fs::exists(fs::symlink_status(name, error))) {
            std::string kept;
            if (fs::is_regular_file(fs::symlink_status(name, error)) &&
                ReadWholeFile(name, kept) == 0 && kept == bytes)
                return name;
            continue;
        }
        return ReplaceFile(name, bytes) == 0 ? name : std::string();
    }
    return {};
}

// Removes the dated backups of `target` beyond the kKeptBackups newest.
void RemoveOldBackups(const std::string& target) {
    const fs::path targetPath(target);
    const std::string fileName = targetPath.filename().string();
    std::vector<std::pair<BackupOrder, fs::path>> backups;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(
             targetPath.has_parent_path() ? targetPath.parent_path() : fs::path("."), error)) {
        std::error_code statusError;
        if (!entry.is_regular_file(statusError))
            continue;
        if (auto order = DatedBackupOrder(entry.path().filename().string(), fileName))
            backups.emplace_back(std::move(*order), entry.path());
    }
    if (backups.size() <= static_cast<std::size_t>(kKeptBackups))
        return;
    std::sort(backups.begin(), backups.end());
    for (std::size_t i = 0; i + kKeptBackups < backups.size(); ++i) {
        std::error_code removeError;
        fs::remove(backups[i].second, removeError);
    }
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

BackupStamp LocalStampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string DatedBackupPath(const std::string& target, const BackupStamp& stamp) {
    return target + "." + MinuteText(stamp) + ".bak";
}

std::string LastCopyPath(const std::string& target) {
    return target + ".tacticon";
}

GameRulesCheck CheckGameRules(const std::string& source, const std::string& gameFolder) {
    std::error_code error;
    if (!fs::is_directory(gameFolder, error))
        return {GameRulesState::NoGameFolder, gameFolder, false};
    GameRulesCheck check{GameRulesState::Missing, GameRulesFile(gameFolder), false};
    if (!Exists(check.target))
        return check;
    if (SameFile(source, check.target)) {
        check.state = GameRulesState::AlreadyThere;
        return check;
    }
    const FileStamp game = StampOf(check.target);
    const FileStamp edited = StampOf(source);
    check.gameFileNewer = game.mtimeNs > edited.mtimeNs;
    std::string sourceBytes;
    if (ReadWholeFile(source, sourceBytes) != 0) {
        check.state = GameRulesState::SourceUnreadable;
        return check;
    }
    // A game file that cannot be read is not known to be the copy: the user decides.
    std::string gameBytes;
    const bool gameRead = ReadWholeFile(check.target, gameBytes) == 0;
    if (gameRead && gameBytes == sourceBytes) {
        check.state = GameRulesState::SameAsSource;
        return check;
    }
    std::string lastCopy;
    if (ReadWholeFile(LastCopyPath(check.target), lastCopy) != 0) {
        check.state = GameRulesState::NeverCopied;
        return check;
    }
    check.state = gameRead && gameBytes == lastCopy ? GameRulesState::AsLastCopied
                                                    : GameRulesState::ChangedSince;
    return check;
}

RulesCopyResult InstallRulesForGame(const std::string& source, const std::string& gameFolder,
                                    const BackupStamp& stamp) {
    std::error_code error;
    if (!fs::is_directory(gameFolder, error))
        return {RulesCopy::NoGameFolder, gameFolder, 0};

    const std::string target = GameRulesFile(gameFolder);
    const bool targetExists = Exists(target);
    if (targetExists && SameFile(source, target))
        return {RulesCopy::AlreadyThere, target, 0};

    std::string bytes;
    if (ReadWholeFile(source, bytes) != 0)
        return {RulesCopy::SourceUnreadable, source, 0};
    if (targetExists) {
        std::string old;
        if (const int readError = ReadWholeFile(target, old); readError != 0)
            return {RulesCopy::BackupFailed, DatedBackupPath(target, stamp), readError};
        if (old != bytes) {
            std::string tried;
            if (KeepBackup(target, stamp, old, tried).empty())
                return {RulesCopy::BackupFailed, tried, 0};
            if (const int writeError = ReplaceFile(target, bytes); writeError != 0)
                return {RulesCopy::TargetUnwritable, target, writeError};
            RemoveOldBackups(target);
        }
    } else if (const int writeError = ReplaceFile(target, bytes); writeError != 0) {
        return {RulesCopy::TargetUnwritable, target, writeError};
    }
    // Without the record the next launch asks before it replaces the file: nothing is lost.
    ReplaceFile(LastCopyPath(target), bytes);
    return {RulesCopy::Copied, target, 0};
}

} // namespace tacticon
