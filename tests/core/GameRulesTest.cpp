/*
 * Exercises putting an edited rules file into the game's folder. InstallRulesForGame backs up the
 * game's current file under a dated name, prunes older dated backups, copies the source over it
 * and writes a last-copy record beside it. CheckGameRules compares the game's file with the source
 * and with that record to say whether the user should be asked first. The fixture gives each test
 * a temporary folder with a work folder holding the edited file and an empty game folder, and
 * tests write the game's side themselves before calling. CopyRulesFile, DatedBackupPath,
 * LastCopyPath and NewRulesPath are checked on their own for their paths and failures.
 */
#include "core/shell/GameRules.h"
#include "TempFolder.h"
#include "core/shell/GamePaths.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tacticon;
using tacticon::test::ReadBytes;
using tacticon::test::TempFolder;
using tacticon::test::WriteBytes;

namespace {

// An edited rules file in a work folder and the game's folder beside it.
class GameRulesInstall : public testing::Test {
protected:
    // The edited file's bytes are fixed here, CRLF line ends included, and several tests compare
    // the game's file against exactly these bytes.
    GameRulesInstall() {
        std::filesystem::create_directory(m_dir.File("work"));
        std::filesystem::create_directory(m_dir.File("game"));
        WriteBytes(Edited(), "[General]\r\nGrowthRate=2\r\n");
    }
    // Paths are returned as strings because the functions under test take and return strings.
    // Paths built the same way compare equal as text.
    std::string Edited() const { return (m_dir.Path() / "work" / "rules.ini").string(); }
    std::string Game() const { return (m_dir.Path() / "game").string(); }
    std::string InGame(const std::string& name) const {
        return (m_dir.Path() / "game" / name).string();
    }

    TempFolder m_dir;
};

// 15 December 2026, 10:30:07 local time.
constexpr BackupStamp kStamp{2026, 12, 15, 10, 30, 7};

// Builds a stamp in kStamp's year and month, so only day and time vary. The seconds default to
// zero, which yields the minute-only backup name.
BackupStamp At(int day, int hour, int minute, int second = 0) {
    return {2026, 12, day, hour, minute, second};
}

// Sorting makes the listing independent of directory iteration order, which the filesystem does
// not fix.
std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(GameRulesInstall, CopiesTheFileAndKeepsTheGamesOwnAsADatedBackup) {
    WriteBytes(InGame("rules.ini"), "[General]\r\nGrowthRate=.3\r\n");
    const RulesCopyResult result = InstallRulesForGame(Edited(), Game(), kStamp);
    EXPECT_EQ(result.outcome, RulesCopy::Copied);
    EXPECT_EQ(result.path, InGame("rules.ini"));
    EXPECT_EQ(ReadBytes(InGame("rules.ini")), "[General]\r\nGrowthRate=2\r\n");
    // The backup name takes the stamp's date, hour and minute but not its seconds, and it holds
    // the game's old bytes.
    EXPECT_EQ(ReadBytes(InGame("rules.ini.2026-12-15T10-30.bak")),
              "[General]\r\nGrowthRate=.3\r\n");
    // The copy put in place, kept to tell a later hand edit.
    EXPECT_EQ(ReadBytes(InGame("rules.ini.tacticon")), "[General]\r\nGrowthRate=2\r\n");
    // Exactly three entries, so no temporary or extra file is left behind.
    EXPECT_EQ(FolderNames(Game()),
              (std::vector<std::string>{"rules.ini", "rules.ini.2026-12-15T10-30.bak",
                                        "rules.ini.tacticon"}));
}

TEST_F(GameRulesInstall, LeavesThePlainBackupOfEarlierVersionsAsItIs) {
    WriteBytes(InGame("rules.ini"), "[General]\r\nGrowthRate=5\r\n");
    // A name ending in a plain ".bak" carries no stamp, so it is neither overwritten nor counted
    // among the dated backups.
    WriteBytes(InGame("rules.ini.bak"), "[General]\r\nGrowthRate=.3\r\n");
    EXPECT_EQ(InstallRulesForGame(Edited(), Game(), kStamp).outcome, RulesCopy::Copied);
    EXPECT_EQ(ReadBytes(InGame("rules.ini")), "[General]\r\nGrowthRate=2\r\n");
    EXPECT_EQ(ReadBytes(InGame("rules.ini.bak")), "[General]\r\nGrowthRate=.3\r\n");
    EXPECT_EQ(ReadBytes(InGame("rules.ini.2026-12-15T10-30.bak")), "[General]\r\nGrowthRate=5\r\n");
}

// Each of the six installs backs up the game file written before it, so the first stamp saves
// "game 0" and the sixth saves "game 5". Only five dated backups are kept, so the one from the
// earliest stamp is removed. The undated ".old.bak" and the dated backup of other.ini are
// untouched, since they are not dated backups of this file.
TEST_F(GameRulesInstall, KeepsTheFiveNewestDatedBackups) {
    WriteBytes(InGame("rules.ini"), "game 0");
    WriteBytes(InGame("rules.ini.old.bak"), "not a dated backup");
    WriteBytes(InGame("other.ini.2026-12-01T09-00.bak"), "another file's");
    const BackupStamp stamps[] = {At(14, 23, 59), At(15, 9, 5), At(15, 10, 30),
                                  At(15, 10, 31), At(16, 0, 0), At(16, 0, 1)};
    int n = 1;
    for (const BackupStamp& stamp : stamps) {
        ASSERT_EQ(InstallRulesForGame(Edited(), Game(), stamp).outcome, RulesCopy::Copied);
        // After an install the game file equals the source, and a file that already holds the
        // source gets no backup. Rewriting it with new bytes forces the next install to back it
        // up.
        WriteBytes(InGame("rules.ini"), "game " + std::to_string(n++));
    }
    EXPECT_EQ(FolderNames(Game()),
              (std::vector<std::string>{
                  "other.ini.2026-12-01T09-00.bak", "rules.ini", "rules.ini.2026-12-15T09-05.bak",
                  "rules.ini.2026-12-15T10-30.bak", "rules.ini.2026-12-15T10-31.bak",
                  "rules.ini.2026-12-16T00-00.bak", "rules.ini.2026-12-16T00-01.bak",
                  "rules.ini.old.bak", "rules.ini.tacticon"}));
    EXPECT_EQ(ReadBytes(InGame("rules.ini.2026-12-15T09-05.bak")), "game 1");
    EXPECT_EQ(ReadBytes(InGame("rules.ini.2026-12-16T00-01.bak")), "game 5");
}

TEST_F(GameRulesInstall, ASecondBackupInOneMinuteTakesTheSecondsAndCountsAsNewer) {
    WriteBytes(InGame("rules.ini"), "first");
    // The first backup in a minute takes the minute-only name. A second one in the same minute
    // would clash with it, so it adds the seconds.
    ASSERT_EQ(InstallRulesForGame(Edited(), Game(), At(15, 10, 30, 7)).outcome, RulesCopy::Copied);
    WriteBytes(InGame("rules.ini"), "second");
    ASSERT_EQ(InstallRulesForGame(Edited(), Game(), At(15, 10, 30, 42)).outcome, RulesCopy::Copied);
    EXPECT_EQ(ReadBytes(InGame("rules.ini.2026-12-15T10-30.bak")), "first");
    EXPECT_EQ(ReadBytes(InGame("rules.ini.2026-12-15T10-30-42.bak")), "second");
    // Four later ones push out the minute's first backup, not its second.
    for (int minute = 31; minute <= 34; ++minute) {
        WriteBytes(InGame("rules.ini"), "later");
        ASSERT_EQ(InstallRulesForGame(Edited(), Game(), At(15, 10, minute)).outcome,
                  RulesCopy::Copied);
    }
    // Six dated backups now exist, so one goes, and it is the minute-only one: a name with seconds
    // counts as newer than the bare minute of that same minute.
    EXPECT_FALSE(std::filesystem::exists(InGame("rules.ini.2026-12-15T10-30.bak")));
    EXPECT_EQ(ReadBytes(InGame("rules.ini.2026-12-15T10-30-42.bak")), "second");
}

TEST_F(GameRulesInstall, AGameFileThatHoldsTheSourceAlreadyIsNotBackedUp) {
    // The comparison is by content. The game's file already holds the source's bytes, so no backup
    // is made, yet the record is still written.
    WriteBytes(InGame("rules.ini"), "[General]\r\nGrowthRate=2\r\n");
    EXPECT_EQ(InstallRulesForGame(Edited(), Game(), kStamp).outcome, RulesCopy::Copied);
    EXPECT_EQ(FolderNames(Game()), (std::vector<std::string>{"rules.ini", "rules.ini.tacticon"}));
}

TEST_F(GameRulesInstall, WithoutAGameFileMakesNoBackup) {
    // With no game file the copy takes the lowercase name, and there is nothing to back up.
    EXPECT_EQ(InstallRulesForGame(Edited(), Game(), kStamp).outcome, RulesCopy::Copied);
    EXPECT_EQ(ReadBytes(InGame("rules.ini")), "[General]\r\nGrowthRate=2\r\n");
    EXPECT_EQ(FolderNames(Game()), (std::vector<std::string>{"rules.ini", "rules.ini.tacticon"}));
}

#ifndef _WIN32
// Compiled only where _WIN32 is undefined. The existing RULES.INI is found and overwritten in
// place, and the backup keeps that file's letter case. No second, lowercase file appears.
TEST_F(GameRulesInstall, FindsTheGamesFileWhateverTheLetterCase) {
    WriteBytes(InGame("RULES.INI"), "[General]\r\nGrowthRate=.3\r\n");
    const RulesCopyResult result = InstallRulesForGame(Edited(), Game(), kStamp);
    EXPECT_EQ(result.outcome, RulesCopy::Copied);
    EXPECT_EQ(result.path, InGame("RULES.INI"));
    EXPECT_EQ(ReadBytes(InGame("RULES.INI")), "[General]\r\nGrowthRate=2\r\n");
    EXPECT_EQ(ReadBytes(InGame("RULES.INI.2026-12-15T10-30.bak")),
              "[General]\r\nGrowthRate=.3\r\n");
    EXPECT_FALSE(std::filesystem::exists(InGame("rules.ini")));
}
#endif

TEST_F(GameRulesInstall, TheGamesOwnFileIsAlreadyThere) {
    WriteBytes(InGame("rules.ini"), "[General]\r\nGrowthRate=.3\r\n");
    // Source and target are the same file, so the outcome is AlreadyThere and the folder keeps
    // only that file, with no backup and no record.
    const RulesCopyResult result = InstallRulesForGame(InGame("rules.ini"), Game(), kStamp);
    EXPECT_EQ(result.outcome, RulesCopy::AlreadyThere);
    EXPECT_EQ(FolderNames(Game()), std::vector<std::string>{"rules.ini"});
}

TEST_F(GameRulesInstall, AMissingGameFolderCopiesNothing) {
    // The path reported is the missing folder itself.
    const RulesCopyResult result = InstallRulesForGame(Edited(), m_dir.File("nowhere"), kStamp);
    EXPECT_EQ(result.outcome, RulesCopy::NoGameFolder);
    EXPECT_EQ(result.path, m_dir.File("nowhere"));
}

TEST_F(GameRulesInstall, NoRoomForTheBackupLeavesTheGamesFile) {
    WriteBytes(InGame("rules.ini"), "[General]\r\nGrowthRate=.3\r\n");
    // Folders in the place of every name the backup of 10:30:07 could take.
    std::vector<std::string> taken{"rules.ini.2026-12-15T10-30.bak",
                                   "rules.ini.2026-12-15T10-30-07.bak"};
    // The candidate names for one stamp run from the minute-only name, through the name with
    // seconds, to the suffixes -2 to -9. A folder at each of those ten leaves no name free.
    for (int n = 2; n <= 9; ++n)
        taken.push_back("rules.ini.2026-12-15T10-30-07-" + std::to_string(n) + ".bak");
    for (const std::string& name : taken)
        std::filesystem::create_directory(InGame(name));
    const RulesCopyResult result = InstallRulesForGame(Edited(), Game(), kStamp);
    // The failure names the last candidate tried, -9. It stops before any write, so the game's
    // file keeps its bytes and no record appears.
    EXPECT_EQ(result.outcome, RulesCopy::BackupFailed);
    EXPECT_EQ(result.path, InGame("rules.ini.2026-12-15T10-30-07-9.bak"));
    EXPECT_EQ(ReadBytes(InGame("rules.ini")), "[General]\r\nGrowthRate=.3\r\n");
    EXPECT_FALSE(std::filesystem::exists(InGame("rules.ini.tacticon")));
}

TEST_F(GameRulesInstall, AnUnreadableSourceLeavesTheGamesFile) {
    WriteBytes(InGame("rules.ini"), "[General]\r\nGrowthRate=.3\r\n");
    // An unreadable source is reported with its own path, and the game's file is left as it was.
    const RulesCopyResult result = InstallRulesForGame(m_dir.File("missing.ini"), Game(), kStamp);
    EXPECT_EQ(result.outcome, RulesCopy::SourceUnreadable);
    EXPECT_EQ(result.path, m_dir.File("missing.ini"));
    EXPECT_EQ(ReadBytes(InGame("rules.ini")), "[General]\r\nGrowthRate=.3\r\n");
}

TEST(GameRulesBackupName, NamesTheDateAndTheMinuteInTheFilesFolder) {
    // The seconds are dropped from the name and single-digit fields get a leading zero. The file
    // name's letter case is kept, and the last-copy record is the file's path with a fixed suffix
    // added.
    EXPECT_EQ(DatedBackupPath("/games/ra/RULES.INI", {2026, 12, 15, 10, 30, 59}),
              "/games/ra/RULES.INI.2026-12-15T10-30.bak");
    EXPECT_EQ(DatedBackupPath("/games/ra/rules.ini", {2027, 1, 2, 3, 4, 5}),
              "/games/ra/rules.ini.2027-01-02T03-04.bak");
    EXPECT_EQ(LastCopyPath("/games/ra/RULES.INI"), "/games/ra/RULES.INI.tacticon");
}

// What the game folder holds before Launch RA w/ File, and whether the user is asked first.
struct GameRulesCase {
    const char* name;
    const char* game;     // the game's rules file; nullptr for none
    const char* lastCopy; // the copy put there last; nullptr for none
    GameRulesState state;
    bool asks;
};

// Combines the install fixture with parameters, so each row gets its own fresh folders and edited
// file.
class GameRulesChecks : public GameRulesInstall,
                        public testing::WithParamInterface<GameRulesCase> {};

TEST_P(GameRulesChecks, TellsWhetherTheGamesFileChangedSinceTheLastCopy) {
    const GameRulesCase& row = GetParam();
    if (row.game != nullptr)
        WriteBytes(InGame("rules.ini"), row.game);
    if (row.lastCopy != nullptr)
        WriteBytes(InGame("rules.ini.tacticon"), row.lastCopy);
    const GameRulesCheck check = CheckGameRules(Edited(), Game());
    EXPECT_EQ(check.state, row.state);
    EXPECT_EQ(check.AsksFirst(), row.asks);
    // The target is the game's rules.ini path even when that file does not exist.
    EXPECT_EQ(check.target, InGame("rules.ini"));
}

// The rows show which state wins. A missing game file gives Missing whatever the record holds, and
// a game file equal to the source gives SameAsSource even when the record differs. Otherwise the
// record decides between AsLastCopied and ChangedSince, and no record gives NeverCopied. Files are
// compared as bytes, so LF in place of CRLF alone counts as a change. Among these rows only
// ChangedSince and NeverCopied ask first.
INSTANTIATE_TEST_SUITE_P(
    States, GameRulesChecks,
    testing::Values(
        GameRulesCase{"NoGameFile", nullptr, nullptr, GameRulesState::Missing, false},
        GameRulesCase{"NoGameFileButARecord", nullptr, "old copy", GameRulesState::Missing, false},
        GameRulesCase{"AsLastCopied", "[General]\r\nGrowthRate=1\r\n",
                      "[General]\r\nGrowthRate=1\r\n", GameRulesState::AsLastCopied, false},
        GameRulesCase{"HandEditedSince", "[General]\r\nGrowthRate=7\r\n",
                      "[General]\r\nGrowthRate=1\r\n", GameRulesState::ChangedSince, true},
        GameRulesCase{"OnlyTheLineEndsChanged", "[General]\nGrowthRate=1\n",
                      "[General]\r\nGrowthRate=1\r\n", GameRulesState::ChangedSince, true},
        GameRulesCase{"NeverCopied", "[General]\r\nGrowthRate=.3\r\n", nullptr,
                      GameRulesState::NeverCopied, true},
        GameRulesCase{"HoldsTheSourceAlready", "[General]\r\nGrowthRate=2\r\n", nullptr,
                      GameRulesState::SameAsSource, false},
        GameRulesCase{"HandEditedToTheSource", "[General]\r\nGrowthRate=2\r\n", "other",
                      GameRulesState::SameAsSource, false}),
    [](const testing::TestParamInfo<GameRulesCase>& row) { return row.param.name; });

// After an install the record equals the game's file. Changing the source afterwards still leaves
// AsLastCopied, since the game's file is compared with the record and no longer equals the source.
// Only an edit of the game's file itself gives ChangedSince.
TEST_F(GameRulesInstall, AfterACopyTheGameFileIsAsLastCopiedUntilEditedByHand) {
    WriteBytes(InGame("rules.ini"), "[General]\r\nGrowthRate=.3\r\n");
    ASSERT_EQ(InstallRulesForGame(Edited(), Game(), kStamp).outcome, RulesCopy::Copied);
    WriteBytes(Edited(), "[General]\r\nGrowthRate=3\r\n");
    EXPECT_EQ(CheckGameRules(Edited(), Game()).state, GameRulesState::AsLastCopied);
    WriteBytes(InGame("rules.ini"), "[General]\r\nGrowthRate=4\r\n");
    EXPECT_EQ(CheckGameRules(Edited(), Game()).state, GameRulesState::ChangedSince);
}

// gameFileNewer compares the modification times of the source and the game's file. With the source
// two hours old, a game file one hour old gives true and one three hours old gives false. The
// times are set relative to now, so no fixed clock is needed.
TEST_F(GameRulesInstall, TellsWhichFileWasModifiedLater) {
    using std::chrono::hours;
    WriteBytes(InGame("rules.ini"), "[General]\r\nGrowthRate=7\r\n");
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(Edited(), now - hours(2));
    std::filesystem::last_write_time(InGame("rules.ini"), now - hours(1));
    EXPECT_TRUE(CheckGameRules(Edited(), Game()).gameFileNewer);
    std::filesystem::last_write_time(InGame("rules.ini"), now - hours(3));
    EXPECT_FALSE(CheckGameRules(Edited(), Game()).gameFileNewer);
}

TEST_F(GameRulesInstall, CheckTellsOfTheGamesOwnFileAndAMissingFolder) {
    WriteBytes(InGame("rules.ini"), "[General]\r\n");
    // Asking about the game's own file gives AlreadyThere. A missing folder gives NoGameFolder,
    // with that folder as the target.
    EXPECT_EQ(CheckGameRules(InGame("rules.ini"), Game()).state, GameRulesState::AlreadyThere);
    const GameRulesCheck missing = CheckGameRules(Edited(), m_dir.File("nowhere"));
    EXPECT_EQ(missing.state, GameRulesState::NoGameFolder);
    EXPECT_EQ(missing.target, m_dir.File("nowhere"));
}

// A folder at the target's name cannot be replaced by a file, so the copy fails with
// TargetUnwritable, the target's path and a nonzero error code.
TEST(GameRulesCopy, AFolderInThePlaceOfTheTargetGivesTheError) {
    TempFolder dir;
    WriteBytes(dir.File("rules.ini"), "[General]\r\n");
    std::filesystem::create_directory(dir.File("copy.ini"));
    const RulesCopyResult result = CopyRulesFile(dir.File("rules.ini"), dir.File("copy.ini"));
    EXPECT_EQ(result.outcome, RulesCopy::TargetUnwritable);
    EXPECT_EQ(result.path, dir.File("copy.ini"));
    EXPECT_NE(result.error, 0);
}

// "./rules.ini" names the same file by another path. It is recognised as the source itself and
// reported as AlreadyThere, and the bytes stay as they were.
TEST(GameRulesCopy, ACopyOntoTheFileItselfWritesNothing) {
    TempFolder dir;
    WriteBytes(dir.File("rules.ini"), "[General]\r\n");
    const RulesCopyResult result = CopyRulesFile(dir.File("rules.ini"), dir.File("./rules.ini"));
    EXPECT_EQ(result.outcome, RulesCopy::AlreadyThere);
    EXPECT_EQ(ReadBytes(dir.File("rules.ini")), "[General]\r\n");
}

} // namespace

namespace {

// The first free name wins, and numbering starts at 2 after the bare name. With rules-new.ini and
// rules-new-2.ini taken, the result is rules-new-3.ini.
TEST(NewRulesName, TakesTheFirstFreeNumberedName) {
    tacticon::test::TempFolder dir;
    const std::string folder = dir.Path().string();
    EXPECT_EQ(tacticon::NewRulesPath(folder), dir.File("rules-new.ini"));
    tacticon::test::WriteBytes(dir.File("rules-new.ini"), "x");
    tacticon::test::WriteBytes(dir.File("rules-new-2.ini"), "x");
    EXPECT_EQ(tacticon::NewRulesPath(folder), dir.File("rules-new-3.ini"));
}

} // namespace
