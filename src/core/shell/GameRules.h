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

// Puts `source` where the game reads its rules: the rules file of `gameFolder` (found whatever
// the letter case of its name on disk). The game's previous file is kept once, as the rules file
// with ".bak" added: a backup already there is the older, original one and stays, and only a
// file counts as that backup (a folder of that name would leave none: BackupFailed). When the
// source is the game's file itself, nothing is copied (AlreadyThere, path: the file). On Copied
// the path is the game's rules file.
RulesCopyResult InstallRulesForGame(const std::string& source, const std::string& gameFolder);

} // namespace tacticon
