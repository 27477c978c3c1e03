#pragma once

#include <string>

namespace tacticon {

// What putting a rules file in place came to.
enum class RulesCopy {
    Copied,           // the target now holds the source's bytes
    AlreadyThere,     // the source is the game's own file: nothing to copy
    NoGameFolder,     // the game folder is not a folder
    BackupFailed,     // the game's previous file could not be kept
    SourceUnreadable, // the source could not be read
    TargetUnwritable, // the target could not be replaced (`error` says why)
};

struct RulesCopyResult {
    RulesCopy outcome = RulesCopy::Copied;
    // The path the outcome is about: the target, the backup, the source or the game folder.
    std::string path;
    int error = 0; // the system's error number of a failed replace
};

// Copies the bytes of the rules file `source` over `target` through the rules file's own writer:
// whole or not at all, the target's mode kept, and a file nobody may write refused even where
// the system would let this user replace it. Copied, AlreadyThere (both name one file: nothing
// written), SourceUnreadable (path: the source) or TargetUnwritable (path: the target).
RulesCopyResult CopyRulesFile(const std::string& source, const std::string& target);

// A local date and time to the second, as the dated backups of the game's rules file name it.
struct BackupStamp {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The computer's local time now.
BackupStamp LocalStampNow();

// The name of the backup of the game's rules file `target` made at `stamp`: the file's own name
// followed by the date and the minute, "RULES.INI.2026-12-15T10-30.bak" (in the target's folder).
std::string DatedBackupPath(const std::string& target, const BackupStamp& stamp);

// How many dated backups of the game's rules file are kept; older ones are removed.
inline constexpr int kKeptBackups = 5;

// The copy Launch RA w/ File put in place last, kept byte for byte beside the game's rules file
// as its name followed by ".tacticon": a later change of the game's file (a hand edit, another
// program) shows as a difference from it.
std::string LastCopyPath(const std::string& target);

// What the game folder holds where Launch RA w/ File would put the edited file.
enum class GameRulesState {
    NoGameFolder,     // the game folder is not a folder
    AlreadyThere,     // the edited file is the game's own file: nothing to copy
    Missing,          // no rules file in the game folder: nothing to lose
    SameAsSource,     // the game's file holds the edited file's bytes already
    AsLastCopied,     // the game's file holds the bytes of the copy put there last
    ChangedSince,     // the game's file differs from the copy put there last
    NeverCopied,      // no copy was put there before, and the game's file differs from the source
    SourceUnreadable, // the edited file cannot be read
};

struct GameRulesCheck {
    GameRulesState state = GameRulesState::Missing;
    // The game's rules file (found whatever the letter case of its name on disk), or the game
    // folder for NoGameFolder.
    std::string target;
    // Whether the game's file was modified after the edited file (by their modification times).
    bool gameFileNewer = false;

    // Whether replacing the game's file would lose what nobody else holds: the user is asked first.
    bool AsksFirst() const {
        return state == GameRulesState::ChangedSince || state == GameRulesState::NeverCopied;
    }
};

// Looks at the game folder's rules file before Launch RA w/ File replaces it, and compares it with
// the copy put there last (LastCopyPath). Reads; writes nothing.
GameRulesCheck CheckGameRules(const std::string& source, const std::string& gameFolder);

// Puts `source` where the game reads its rules: the rules file of `gameFolder` (found whatever
// the letter case of its name on disk), replaced atomically and byte for byte. Each time a file
// there is replaced, its bytes are kept first as DatedBackupPath(target, stamp) (in the same
// minute, the name takes the seconds too; a backup of that name holding the same bytes is taken
// as made), and only the kKeptBackups newest dated backups stay; other files, the plain ".bak" of
// earlier versions among them, are left alone. A backup that cannot be written gives
// BackupFailed (path: the backup) and nothing is replaced. After the copy, LastCopyPath(target)
// holds the bytes put in place. When the source is the game's file itself, nothing is copied
// (AlreadyThere, path: the file). On Copied the path is the game's rules file.
RulesCopyResult InstallRulesForGame(const std::string& source, const std::string& gameFolder,
                                    const BackupStamp& stamp);

} // namespace tacticon
